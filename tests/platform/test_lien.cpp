// The one link reader: a target read whole and byte for byte whatever its length (the first
// buffer's size, one byte more, near the longest path), from a folder's descriptor and a name,
// from an absolute path, and from the link's own handle; a name that is no link or is missing
// gives the system's cause.
#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/lien.h"
#include "tests/common/testenv.h"

namespace {

// A target of exactly n bytes, written as a path of folders.
QByteArray CibleDe(qsizetype n) {
  QByteArray r;
  while (r.size() < n) r += "dossier/";
  r.truncate(n);
  if (r.endsWith('/')) r.back() = 'x';
  return r;
}

TEST(Lien, ATargetIsReadWholeAsItIsWritten) {
  enum class Objet { Lien, Fichier, Rien };
  const struct Cas {
    const char* nom;
    Objet objet;
    QByteArray cible;  // of the link, and what is read
    int errno_;        // of a failed read, else 0
  } cas[] = {
      {"ShortTarget", Objet::Lien, "cible.csv", 0},
      {"TargetAtTheFirstBufferSize", Objet::Lien, CibleDe(qsizetype(platform::kLienTailleDepart)), 0},
      {"OneByteLongerThanTheFirstBuffer", Objet::Lien, CibleDe(qsizetype(platform::kLienTailleDepart) + 1), 0},
      {"LongTarget", Objet::Lien, CibleDe(4000), 0},
      {"LongestTargetTheSystemTakes", Objet::Lien, CibleDe(PATH_MAX - 1), 0},
      {"AbsoluteTarget", Objet::Lien, "/nulle/part/t.csv", 0},
      {"BytesOfAnotherEncoding", Objet::Lien, "../donn\xe9""es/\xff.csv", 0},
      {"NotALink", Objet::Fichier, "", EINVAL},
      {"Missing", Objet::Rien, "", ENOENT},
  };
  enum class Voie { DossierEtNom, CheminAbsolu, LienOuvert };
  for (const Cas& c : cas)
    for (const Voie voie : {Voie::DossierEtNom, Voie::CheminAbsolu, Voie::LienOuvert}) {
      // The link's own handle is opened only where there is a link.
      if (voie == Voie::LienOuvert && c.objet != Objet::Lien) continue;
      SCOPED_TRACE(std::string(c.nom) + " way " + std::to_string(int(voie)));
      [&] {
        testenv::TempDir tmp;
        const QByteArray dossier = QFile::encodeName(tmp.path());
        const QByteArray chemin = dossier + "/nom";
        if (c.objet == Objet::Lien) {
          ASSERT_EQ(::symlink(c.cible.constData(), chemin.constData()), 0) << c.cible.size();
        }
        if (c.objet == Objet::Fichier) {
          ASSERT_TRUE(testenv::writeAll(tmp.path() + "/nom", "x"));
        }
        int fd = -1;
        const char* nom = "";
        switch (voie) {
          case Voie::DossierEtNom:
            fd = ::open(dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            nom = "nom";
            break;
          case Voie::CheminAbsolu:
            fd = AT_FDCWD;
            nom = chemin.constData();
            break;
          case Voie::LienOuvert:
            fd = ::open(chemin.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            break;
        }
        ASSERT_TRUE(fd >= 0 || fd == AT_FDCWD);
        errno = 0;
        const std::optional<QByteArray> lu = platform::LitLien(fd, nom);
        const int err = errno;
        if (fd >= 0) ::close(fd);
        if (c.errno_ == 0) {
          ASSERT_TRUE(lu.has_value()) << err;
          EXPECT_EQ(lu->size(), c.cible.size());
          EXPECT_EQ(*lu, c.cible);
        } else {
          EXPECT_FALSE(lu.has_value());
          EXPECT_EQ(err, c.errno_);
        }
      }();
    }
}

}  // namespace
