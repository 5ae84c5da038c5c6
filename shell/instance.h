// One running program per user: the first start answers on a local socket (readable and writable
// by the user only, removed when the program ends); a later start asks it
// to bring its main window to the front and ends.
#pragma once
#include <QString>

#include <functional>

namespace instance {

// The socket of this user's running program ($XDG_RUNTIME_DIR when set).
QString NomServeur();

// True when a program already answers on Nom: it has been asked to come to the front. Otherwise
// this process answers on Nom from now on and false is returned. Nothing in between is reported.
bool AutreInstance(const QString& Nom = NomServeur());
// Stops answering (end of a test).
void Libere();

// What the running program does when a later start asks it: brings the top-level window whose
// title begins with "Brix Facturation" to the front (restored when minimised). Replaceable.
void ActiveFenetrePrincipale();
inline std::function<void()> Activation = ActiveFenetrePrincipale;

}  // namespace instance
