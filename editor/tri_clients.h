// The sort state of the client grid, which only editor/frmMain_clients.cpp uses: a second sort by
// the same column reverses the order.
#pragma once

class FrmMain;

class TriListeClients {
 public:
  explicit TriListeClients(FrmMain&) {}

  int ColTri = 0;    // column of the last sort
  int OrdreTri = 0;  // order of the last sort: 1 ascending, 2 descending, 0 none yet
};
