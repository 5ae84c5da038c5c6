// The program's modules: a file is loaded only when its bytes are those of the module built with
// the program; a module cut short or damaged inside, of another version, a foreign file, a FIFO or
// a folder is refused with the reason in French, without being mapped, without waiting and
// without a crash.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <functional>

#include <elf.h>
#include <sys/stat.h>

#include "platform/module.h"
#include "platform/reseau.h"
#include "tests/common/modules_abimes.h"
#include "tests/common/testenv.h"
#include "tests/platform/platformtest.h"

namespace {

// The network module as built with the program: what the test's modules are made from.
QByteArray ModuleConstruit() { return testenv::readAll(platform::reseau::CheminModule()); }

QByteArray Tronque(qsizetype Taille) { return ModuleConstruit().left(Taille); }

// The module cut one byte short of the end of the last segment it maps: all its headers whole.
QByteArray DernierSegmentCoupe() {
  const QByteArray b = ModuleConstruit();
  const auto* e = reinterpret_cast<const Elf64_Ehdr*>(b.constData());
  quint64 fin = 0;
  for (int i = 0; i < e->e_phnum; ++i) {
    const auto* p = reinterpret_cast<const Elf64_Phdr*>(b.constData() + e->e_phoff + i * sizeof(Elf64_Phdr));
    if (p->p_type == PT_LOAD) fin = std::max<quint64>(fin, p->p_offset + p->p_filesz);
  }
  return b.left(static_cast<qsizetype>(fin) - 1);
}

QByteArray AutreMachine() {
  QByteArray b = ModuleConstruit();
  const quint16 machine = EM_AARCH64 == reinterpret_cast<const Elf64_Ehdr*>(b.constData())->e_machine
                              ? EM_X86_64
                              : EM_AARCH64;
  std::memcpy(b.data() + offsetof(Elf64_Ehdr, e_machine), &machine, sizeof machine);
  return b;
}

// The same module, marked with another version (the text the program reads, same length).
QByteArray AutreVersion() {
  QByteArray b = ModuleConstruit();
  const QByteArray marque = QByteArrayLiteral("brix-module " BRIX_VERSION);
  const qsizetype i = b.indexOf(marque + '\0');
  if (i < 0) return {};
  QByteArray autre = "brix-module " + QByteArray(marque.size() - 12, '9');
  b.replace(i, autre.size(), autre);
  return b;
}

// The built module damaged, every segment still inside the file.
std::function<QByteArray()> Abime(modules_abimes::Abimage Quoi) {
  return [Quoi] { return modules_abimes::Abime(ModuleConstruit(), Quoi); };
}

QByteArray Hasard(int Taille) {
  QByteArray b(Taille, '\0');
  QRandomGenerator g(55);
  for (char& c : b) c = static_cast<char>(g.generate() & 0xFF);
  return b;
}

struct CasModule {
  const char* nom;
  const char* quoi;  // "fichier", "absent", "fifo", "dossier"
  std::function<QByteArray()> contenu;
  const char* raison;  // "" when the module loads
};
void PrintTo(const CasModule& c, std::ostream* os) { *os << c.nom; }

class Module : public ::testing::TestWithParam<CasModule> {};

TEST_P(Module, LoadsOnlyAWholeModuleOfThisProgram) {
  const CasModule& c = GetParam();
  ASSERT_FALSE(ModuleConstruit().isEmpty()) << platform::reseau::CheminModule().toStdString();
  testenv::TempDir dir;
  // Each case its own name: what a path gave is kept for the life of the program.
  const QString chemin = dir.file(QStringLiteral("%1/libbrix_reseau.so").arg(c.nom));
  QDir().mkpath(dir.file(c.nom));
  const QLatin1String quoi(c.quoi);
  if (quoi == QLatin1String("fichier")) {
    const QByteArray octets = c.contenu();
    ASSERT_TRUE(!octets.isEmpty() || QLatin1String(c.nom) == QLatin1String("Vide"));
    ASSERT_TRUE(testenv::writeAll(chemin, octets));
  }
  if (quoi == QLatin1String("fifo")) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
  }
  if (quoi == QLatin1String("dossier")) { ASSERT_TRUE(QDir().mkpath(chemin)); }

  const QString raison = QString::fromUtf8(c.raison);
  // The file alone tells all, before anything is loaded.
  QString fichier = raison;
  if (fichier.endsWith(u'.')) fichier.chop(1);
  const QString verifie = platform::module::VerifieFichier(platform::reseau::kModuleReseau, chemin);
  EXPECT_TRUE(fichier.isEmpty() ? verifie.isEmpty() : verifie.startsWith(fichier))
      << verifie.toStdString();
  platform::reseau::Module = chemin;
  QString erreur;
  const auto session = platform::reseau::NouvelleSession(&erreur);
  platform::reseau::Module.clear();
  EXPECT_EQ(session != nullptr, raison.isEmpty());
  if (raison.isEmpty()) {
    EXPECT_TRUE(erreur.isEmpty()) << erreur.toStdString();
  } else {
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("Le module réseau %1 %2").arg(chemin, raison)))
        << erreur.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, Module,
    ::testing::Values(
        CasModule{"Entier", "fichier", ModuleConstruit, ""},
        CasModule{"Absent", "absent", nullptr, "est absent."},
        CasModule{"Vide", "fichier", [] { return QByteArray(); },
                  "n'est pas un module de ce programme (fichier vide)."},
        CasModule{"QuatreKilooctets", "fichier", [] { return Tronque(4096); },
                  "est incomplet (4096 octets, il en faut au moins "},
        CasModule{"EnTetesCoupes", "fichier", [] { return Tronque(100); },
                  "est incomplet (100 octets, il en faut au moins "},
        CasModule{"DernierSegmentCoupe", "fichier", DernierSegmentCoupe, "est incomplet ("},
        CasModule{"Hasard", "fichier", [] { return Hasard(65536); },
                  "n'est pas un module de ce programme (ce n'est pas une bibliothèque)."},
        CasModule{"DebutSeul", "fichier", [] { return QByteArray("\x7f" "ELF"); },
                  "n'est pas un module de ce programme (fichier trop court)."},
        CasModule{"AutreProcesseur", "fichier", AutreMachine,
                  "n'est pas un module de ce programme (bibliothèque pour un autre processeur)."},
        CasModule{"AutreVersion", "fichier", AutreVersion, "est d'une autre version (999"},
        // Damaged inside: the headers still whole, only the digest tells.
        CasModule{"DynamiqueZero", "fichier", Abime(modules_abimes::Abimage::DynamiqueZero),
                  "n'est pas celui construit avec ce programme (son contenu diffère)."},
        CasModule{"DynamiqueHasard", "fichier", Abime(modules_abimes::Abimage::DynamiqueHasard),
                  "n'est pas celui construit avec ce programme (son contenu diffère)."},
        CasModule{"CodeZero", "fichier", Abime(modules_abimes::Abimage::CodeZero),
                  "n'est pas celui construit avec ce programme (son contenu diffère)."},
        CasModule{"CodeHasard", "fichier", Abime(modules_abimes::Abimage::CodeHasard),
                  "n'est pas celui construit avec ce programme (son contenu diffère)."},
        CasModule{"SansSegment", "fichier", Abime(modules_abimes::Abimage::SansSegment),
                  "n'est pas un module de ce programme (bibliothèque sans segment)."},
        CasModule{"Fifo", "fifo", nullptr,
                  "n'est pas un module de ce programme (ce n'est pas un fichier)."},
        CasModule{"Dossier", "dossier", nullptr,
                  "n'est pas un module de ce programme (ce n'est pas un fichier)."}),
    [](const ::testing::TestParamInfo<CasModule>& i) { return std::string(i.param.nom); });

// The module's own digest decides, not its name: the network module is refused as the chart
// module, and the chart module as the network module.
TEST(ModuleEmpreinte, EachModuleIsCheckedAgainstItsOwnDigest) {
  testenv::TempDir dir;
  const QString chemin = dir.file("libbrix_reseau.so");
  ASSERT_TRUE(testenv::writeAll(chemin, ModuleConstruit()));
  EXPECT_EQ(platform::module::VerifieFichier(platform::reseau::kModuleReseau, chemin), "");
  EXPECT_EQ(platform::module::VerifieFichier("brix_graphique", chemin),
            "n'est pas celui de ce programme");
  EXPECT_EQ(platform::module::VerifieFichier("brix_inconnu", chemin),
            "n'est pas celui de ce programme");
}

// A network module that opens no session: the caller is told so, instead of an empty reason.
TEST(ModuleEmpreinte, ANetworkModuleThatOpensNoSessionSaysSo) {
  testenv::TempDir dir;
  const QString chemin = dir.file("libbrix_reseau.so");
  ASSERT_TRUE(testenv::writeAll(chemin, testenv::readAll(BRIX_MODULE_VIDE)));
  const modules_abimes::ModuleAccepte accepte(platform::reseau::kModuleReseau, chemin);
  platform::reseau::Module = chemin;
  QString erreur;
  const auto session = platform::reseau::NouvelleSession(&erreur);
  platform::reseau::Module.clear();
  EXPECT_EQ(session, nullptr);
  EXPECT_EQ(erreur, QStringLiteral("Le module réseau %1 n'a pas ouvert de session.").arg(chemin));
}

}  // namespace
