// Brix Facturation: the executable hands over to Main, the start-up procedure.
#include <QApplication>

#include "core/Module1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return Module1::Main();
}
