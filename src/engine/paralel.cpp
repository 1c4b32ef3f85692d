#include "engine/paralel.h"

namespace velmorak::paralel {

std::optional<int> isci_girisi(int, char**) { return std::nullopt; }
void ayarla(const std::string&, const Json&) {}
bool kullanilabilir() { return false; }
bool _gpu_tarama_var() { return false; }
void kapat() {}
DizSonucu ara(Motor&, const Kalanlar&, const std::vector<Levha>&, double, const AramaIlerleme&,
              const std::vector<Levha>&) {
    throw ParalelHata("sonuç yok");
}

}  // namespace velmorak::paralel
