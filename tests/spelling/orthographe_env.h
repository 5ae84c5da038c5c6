// A tables folder of its own for each spelling test, with a word list written as the program
// finds it (Windows-1252, CR LF), the messages shown kept, and the module's state put back.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "core/Module1_etat.h"
#include "core/messages.h"
#include "platform/cp1252.h"
#include "spelling/modOrthographe_dico.h"
#include "spelling/modOrthographe_suggestions.h"
#include "tests/common/testenv.h"

class Ortho : public ::testing::Test {
 protected:
  void SetUp() override {
    ancienTables = Module1::TablesPath;
    Module1::TablesPath = dir.path();
    ancienMsgBox = core::MsgBox;
    core::MsgBox = [this](const QString& t, int, const QString&) {
      messages.append(t);
      return core::vbOK;
    };
    modOrthographe::dico = {};
    modOrthographe::ListeSuggestions.clear();
  }
  void TearDown() override {
    core::MsgBox = ancienMsgBox;
    Module1::TablesPath = ancienTables;
    modOrthographe::dico = {};
    modOrthographe::ListeSuggestions.clear();
  }
  // Writes the word list, one entry a line.
  void Liste(const QStringList& mots) {
    QByteArray octets;
    for (const QString& m : mots) octets += platform::cp1252::encode(m) + "\r\n";
    ASSERT_TRUE(testenv::writeAll(dir.file(QStringLiteral("dico.txt")), octets));
  }
  // Loads the list written by Liste.
  void Charge(const QStringList& mots) {
    Liste(mots);
    modOrthographe::ChargeDico();
  }

  testenv::TempDir dir;
  QStringList messages;

 private:
  QString ancienTables;
  decltype(core::MsgBox) ancienMsgBox;
};
