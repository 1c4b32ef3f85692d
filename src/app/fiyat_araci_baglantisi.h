// Wires the price tool into the shell's hooks (the program entry calls this;
// it lives in the library "app_baglanti", above the quote layer).
#pragma once

namespace velmorak::app {

void fiyat_aracini_bagla();

}  // namespace velmorak::app
