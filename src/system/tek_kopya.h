// One running copy per user session: the first copy holds a lock for its
// whole life and listens on a loopback port; a later copy hands its file
// arguments over that port and ends.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velmorak {

// True when this process is the first copy: it now holds the exclusive lock
// "tek_kopya.kilit" in the private folder of `_bilgi_dosyasi`. Call once per
// process, before any window. An error answers true (the program runs).
bool ilk_kopya_mi();

// Hands `dosyalar` (and the unknown options of this start, `secenekler`,
// which the running copy names) to the running copy: retries every 0.3 s
// until the running copy answers "tamam" or `bekle_sn` seconds have passed
// (each connection with a 2 s time-out). True when it was acknowledged.
bool ilet(const std::vector<std::string>& dosyalar = {}, double bekle_sn = 8.0,
          const std::vector<std::string>& secenekler = {});

// In the first copy: listens on 127.0.0.1 (a free port), writes the port and
// a fresh random key to the information file (0600 in a 0700 folder) and
// starts the listener thread. `geri_cagir` runs on that thread with the
// paths of each message that carried the right key; it must hand window
// work to the Tk thread. A socket or file failure is logged as a warning
// and no listener runs.
using TekKopyaGeriCagir = std::function<void(const std::vector<std::string>& dosyalar)>;
void dinle(TekKopyaGeriCagir geri_cagir);
// The same, given the message's options too.
using TekKopyaIletisi =
    std::function<void(const std::vector<std::string>& dosyalar, const std::vector<std::string>& secenekler)>;
void dinle(TekKopyaIletisi geri_cagir);

// Closes the listener and waits for its thread (also done at exit).
void dinlemeyi_bitir();

// "<runtime folder>/DAXTERO/tek_kopya.json"; makes the private folder.
std::filesystem::path _bilgi_dosyasi();

}  // namespace velmorak
