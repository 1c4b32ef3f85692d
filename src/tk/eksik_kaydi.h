// The miss record of the choke point: with the record on, every text that
// the choke point hands to t() (titles, -text/-label/-message..., file-type
// labels, combobox values) and gets back unchanged is kept, once each, in
// the order first seen. Meant for runs in English, where such a text reached
// the screen in Turkish. Off unless asked for; when off it costs one atomic
// read per text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmorak::tk {

void eksik_kaydi_ac(bool acik = true);
bool eksik_kaydi_acik();
// The texts recorded so far, each once, in the order first seen.
std::vector<std::string> eksikler();
void eksikleri_temizle();

// The choke point's translation: t(metin), and a miss recorded when the
// record is on, the result equals the text and the text holds a letter.
std::string goster(std::string_view metin);

}  // namespace velmorak::tk
