// Suggestions for a word the list does not accept: six strategies tried in a fixed order, each
// aimed at one usual French misspelling, stopped once enough are found, then sorted.
#pragma once

#include <QString>
#include <QStringList>

namespace modOrthographe {

// The suggestions for the last word asked, never the same string twice.
inline QStringList ListeSuggestions;

// Builds ListeSuggestions for mot (given in lower case), sorted. A one-character word leaves the
// list as it was. A failing step (an unreadable list) is passed over.
void Suggestions(const QString& mot);

// True when mot is in ListeSuggestions (exact comparison).
bool DejaPropose(const QString& mot);
// Sorts liste[debut..fin] in ascending order of their Windows-1252 character codes ("œ" 0x9C
// before "é" 0xE9); -1 stands for the first or last index.
void TriShell(QStringList& liste, int debut = -1, int fin = -1);
// The text with "ô ö à é è ê ë ï î û ü ç" folded to plain letters; capitals left as they are.
QString SansAccents(const QString& texte);

// The strategies, each appending to ListeSuggestions.
void SuggDoubles(const QString& mot);     // one doubled letter too many
void SuggLettres(const QString& mot);     // same letters without accents, any case
void SuggAccents(const QString& mot);     // another accent on the same letters
void SuggPhonetique(const QString& mot);  // a sound written another way
void SuggPrefixe(const QString& mot);     // the word with one more letter
void SuggDebutFin(const QString& mot);    // an entry with the same beginning (and end)

}  // namespace modOrthographe
