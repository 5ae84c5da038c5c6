// One running program per user: the first start answers on a local socket in a folder of the
// user's own (removed when the program ends); a later start asks it to bring its main window to
// the front and ends. Only programs of the same user talk to each other on it.
#pragma once
#include <QString>

#include <functional>

namespace instance {

// The socket of this user's running program: in $XDG_RUNTIME_DIR when that is a folder of the
// user's own, else in the folder "brix-facturation-<user id>" of the temporary folder (of /tmp
// when the temporary folder's path is too long for a socket's). A runtime folder whose path is
// too long for a socket's is passed over the same way. Nothing is made.
QString NomServeur();

// True when a program of this user already answers on Nom: it has been asked to come to the
// front. Also true, with Avertissement() saying so, when a program of this user holds Nom but its
// queue of requests stays full for kAttenteMs, or it takes the request and gives no answer within
// kReponseMs (a copy that hangs): this start ends rather than open a second program.
// Otherwise false, and this process answers on Nom from now on when it can; when it cannot (the
// folder of Nom is not the user's alone, a program of another user answers there, Nom is too
// long for a socket), Avertissement() says so in French and this start is not the single one.
// AutreInstance() first makes the folder of NomServeur() for the user alone (mode 0700) when it is
// missing; a folder there that is not the user's alone (another owner, a wider mode, a link) is
// not used.
bool AutreInstance();
bool AutreInstance(const QString& Nom);
// What the last AutreInstance has to tell in French: why this start ends although no program
// came to the front, or why it could not make this program the single one ("" otherwise).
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
// How long a later start waits for room in a full queue: enough for the running program to end
// the connections that hold it.
inline constexpr int kAttenteMs = kDelaiConnexionMs + 500;
// How long a later start waits for the running program's answer to its request.
inline constexpr int kReponseMs = 5000;

}  // namespace instance
