// One running program per user: the first start answers on a local socket in a folder of the
// user's own (removed when the program ends); a later start asks it to bring its main window to
// the front and ends. Only programs of the same user talk to each other on it.
#pragma once
#include <QString>

#include <functional>

namespace instance {

// The socket of this user's running program: in $XDG_RUNTIME_DIR when that is a folder of the
// user's own, else in the folder "brix-facturation-<user id>" of the temporary folder, made for
// the user alone when it is missing.
QString NomServeur();

// True when a program of this user already answers on Nom: it has been asked to come to the
// front. Otherwise false, and this process answers on Nom from now on when it can; when it
// cannot (the folder of Nom is not the user's alone, a program of another user answers there),
// Avertissement() says so in French and this start is not the single one.
bool AutreInstance();
bool AutreInstance(const QString& Nom);
// Why the last AutreInstance could not make this program the single one ("" when it did).
const QString& Avertissement();
// Stops answering (end of a test).
void Libere();

// What the running program does when a later start asks it: brings the top-level window whose
// title begins with "Brix Facturation" to the front (restored when minimised). Replaceable.
void ActiveFenetrePrincipale();
inline std::function<void()> Activation = ActiveFenetrePrincipale;

// The running program's limits: the connections it keeps at once (more wait in the system's
// queue), and how long one may stay without giving its request.
inline constexpr int kConnexionsMax = 8;
inline constexpr int kDelaiConnexionMs = 2000;

}  // namespace instance
