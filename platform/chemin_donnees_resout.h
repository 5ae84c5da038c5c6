// What the judgement of a path (chemin_donnees.cpp) and the walk from a folder's handle
// (marche_dossier.cpp) share: the place the disk gives for an absolute path, and the number of
// links one path may go through. Included by those two files only.
#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

namespace platform::chemin_donnees {

// The number of links one path may go through, as the system's own limit.
inline constexpr int kLiensMax = 40;

// The place the disk gives for the absolute path p (bytes): from the root, each name added to the
// place reached, a link replaced by its target (walked the same way, from the root or from the
// link's folder), ".." the parent of the place reached, which holds no link. nullopt when the
// links loop or one cannot be read (the system would open nothing through them). SurDisque, when
// given, names the place on disk where each place reached is read (PlaceApresEchange).
std::optional<QByteArray> Resout(const QByteArray& p,
                                 const std::function<QByteArray(const QByteArray&)>& SurDisque = {});

}  // namespace platform::chemin_donnees
