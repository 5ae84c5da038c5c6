// Module state: every old name reads and writes its own member of its group (a name bound to
// another member of the same type compiles silently), and a group reset gives back the values the
// program starts with.
#include <gtest/gtest.h>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modOrthographe.h"
#include "core/modXL.h"

namespace {

// One name of a module and the member of its group it must stand for; the macro writes the name
// once, so that the two sides cannot differ by a typing slip.
struct Nom {
  const char* nom;
  const void* adresse;
  const void* membre;
};
#define NOM(module, groupe, x) Nom{#x, &module::x, &module::groupe.x}
#define M1(groupe, x) NOM(Module1, groupe, x)
#define MF(groupe, x) NOM(modFiles, groupe, x)

TEST(EtatDesModules, EachNameIsItsOwnMemberOfItsGroup) {
  const Nom noms[] = {
      M1(chemins, DataPath), M1(chemins, TablesPath), M1(chemins, MainPath),
      M1(chemins, FichierLangue), M1(chemins, FichierArticles), M1(chemins, FichierClients),
      M1(chemins, FichierJournal), M1(chemins, FichierVendeurs), M1(chemins, FichierModesP),
      M1(chemins, FichierCivilite), M1(chemins, FichierReferences), M1(chemins, AnneeDossiers),
      M1(chemins, DossiersDevis), M1(chemins, DossiersFactures),
      M1(tables, TabArticles), M1(tables, TabClients), M1(tables, TabJournal),
      M1(tables, TabVendeurs), M1(tables, TabModesP), M1(tables, TabCivilites),
      M1(tables, TabReferences), M1(tables, TabRappels), M1(tables, TabLangues),
      M1(tables, TabImport), M1(tables, NbArticles), M1(tables, NbClients), M1(tables, NbJournal),
      M1(tables, NbVendeurs), M1(tables, NbModesP), M1(tables, NbCivilites),
      M1(tables, NbReferences), M1(tables, NbLangues), M1(tables, NbImport),
      M1(tables, bRecharger),
      M1(reglages, bNoCaisse), M1(reglages, MotDePasse), M1(reglages, CouleurFond),
      M1(reglages, StyleBouton), M1(reglages, CouleurMenu), M1(reglages, bReparerLangue),
      M1(reglages, bJournalLimite), M1(reglages, ExeNavigateur), M1(reglages, FormatMontant),
      M1(reglages, FormatNombre),
      M1(monnaie, SymboleMonnaie), M1(monnaie, PlaceMonnaie),
      M1(activite, bChargement), M1(activite, bFinProgramme), M1(activite, bRecherche),
      M1(activite, bCreationPDF), M1(activite, bTelechargement), M1(activite, bReponseRecue),
      Nom{"g_ecritureSignalee", &Module1::demarrage::g_ecritureSignalee,
          &Module1::activite.g_ecritureSignalee},
      M1(docOuvert, bModifie), M1(docOuvert, bDateCode), M1(docOuvert, bGardeNumero),
      M1(docOuvert, bRemarquePerso), M1(docOuvert, LigneTTC), M1(docOuvert, Livraisons),
      M1(echeances, JoursEcheance), M1(echeances, JoursValidite), M1(echeances, TexteEcheance),
      M1(echeances, TexteValidite),
      MF(miseEnPage, TitreDevis), MF(miseEnPage, SuffixeNF), MF(miseEnPage, SuffixeND),
      MF(miseEnPage, MasqueRabais), MF(miseEnPage, MasqueCol1), MF(miseEnPage, MargeGauche),
      MF(miseEnPage, MargeDroite), MF(miseEnPage, MargeHaut), MF(miseEnPage, MargeBas),
      MF(miseEnPage, MargePied), MF(miseEnPage, bAdressePerso), MF(miseEnPage, bTextesCharges),
      MF(docCharge, bRemplissage), MF(docCharge, TypeDocCharge), MF(docCharge, NumDocCharge),
      MF(docCharge, bCommentaire), MF(lot, bImpressionLot), MF(lot, NbDocsLot),
      MF(textes, TextesDoc),
      NOM(modCSV, avancement, Progression), NOM(modCSV, avancement, MessageProgression),
      NOM(modXL, conversion, ProgrammeConversion), NOM(modXL, conversion, DelaiConversionMs),
      NOM(modXL, conversion, LimiteCpuS), NOM(modXL, conversion, FichierIllisibles),
      NOM(modOrthographe, drapeaux, bOrtho), NOM(modOrthographe, drapeaux, bOrthoActif),
  };
  for (const Nom& n : noms) EXPECT_EQ(n.adresse, n.membre) << n.nom;
}

// Values changed through their names come back to the start values with one assignment of
// their group; the start values are the program's (the settings a fresh start assumes before it
// reads Param.ini).
TEST(EtatDesModules, AGroupResetGivesBackTheStartValues) {
  Module1::DataPath = QStringLiteral("/x");
  Module1::DossiersFactures[4] = QStringLiteral("/x/PDF");
  Module1::TabClients = QStringList{QString(), QStringLiteral("C1")};
  Module1::NbClients = 1;
  Module1::bJournalLimite = false;
  Module1::CouleurFond = 0;
  Module1::StyleBouton = 3;
  Module1::CouleurMenu = 0;
  Module1::bModifie = true;
  Module1::Livraisons.set(1, 1, QStringLiteral("05/03/2024"));
  modXL::DelaiConversionMs = 1;
  modXL::LimiteCpuS = 1;
  modOrthographe::bOrthoActif = false;

  Module1::chemins = {};
  Module1::tables = {};
  Module1::reglages = {};
  Module1::docOuvert = {};
  modXL::conversion = {};
  modOrthographe::drapeaux = {};

  EXPECT_TRUE(Module1::DataPath.isEmpty());
  EXPECT_TRUE(Module1::DossiersFactures[4].isEmpty());
  EXPECT_TRUE(Module1::TabClients.isEmpty());
  EXPECT_EQ(Module1::NbClients, 0);
  EXPECT_TRUE(Module1::bJournalLimite);
  EXPECT_EQ(Module1::CouleurFond, 0xFFD5D5);
  EXPECT_EQ(Module1::StyleBouton, 1);
  EXPECT_EQ(Module1::CouleurMenu, 0x404040);
  EXPECT_FALSE(Module1::bModifie);
  EXPECT_EQ(Module1::Livraisons(1, 1), QString());
  EXPECT_EQ(modXL::DelaiConversionMs, 30000);
  EXPECT_EQ(modXL::LimiteCpuS, 30);
  EXPECT_TRUE(modOrthographe::bOrthoActif);
}

}  // namespace
