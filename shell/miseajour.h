// The rules of the update check, apart from the window: the version text of a program version and
// the version a reply of the version page offers. No GUI code here.
#pragma once

#include <QString>

#include <optional>

namespace miseajour {

// "2.2.8" gives "2.28": the major version, ".", then the minor version and the revision side by
// side, without leading zeros. Missing parts count as 0.
QString TexteVersion(const QString& Version);

// The version a reply offers: the text between "<version>" and the first "</version>" after it,
// without the blanks and line ends around it; "" when that closing tag is missing. nullopt when
// the reply holds no "<version>" (case-sensitive) at all.
std::optional<QString> VersionOfferte(const QString& Reponse);

// True when the update command shows: a reply offering a version other than Courante (an empty
// offered version counts as Courante).
bool MiseAJourOfferte(const QString& Courante, const QString& Offerte);

// Why the update check could not be sent in this run, in French with the network module's own
// reason ("" when it was sent): the check then does not run, silently, and the about box says why.
inline QString Indisponible;

}  // namespace miseajour
