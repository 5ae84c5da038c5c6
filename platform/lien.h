// The one reader of symbolic links: where a link leads, as written, whatever its length.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <optional>

namespace platform {

// Where the link Nom of the folder Dossier (a descriptor, or AT_FDCWD) leads, as written,
// its bytes as they are; Nom "" reads the link opened as Dossier (O_PATH | O_NOFOLLOW).
// nullopt with errno set when it cannot be read (ENAMETOOLONG when longer than any path
// the system takes).
std::optional<QByteArray> LitLien(int Dossier, const char* Nom);

// The size of the first buffer LitLien reads into: a longer target is read again into a buffer
// twice as large, up to the longest path the system takes (PATH_MAX).
inline constexpr std::size_t kLienTailleDepart = 256;

}  // namespace platform
