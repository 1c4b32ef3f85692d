// The results list of the nesting window without Tk: card zones and width,
// the header and card texts, the sheet-count rule within the plate stock,
// the target rule, sorting, the picture of a result, mapping results onto a
// new plate list by plate identity, and the worker step of a plate change
// (on a private copy of the job: the live job is never written off the main
// thread).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/nest_model.h"
#include "platform/pencere_resmi.h"

namespace velmorak {
class Motor;
}

namespace velmorak::nest {

// The card width in base units from the canvas width in pixels.
double liste_genisligi(double piksel, double k);

enum class KartBolgesi { isaret, artir, azalt, adet, kart };
KartBolgesi kart_bolgesi(double bx, double yy, double W);

// "yuva(3, işaretli:1, plaka:5)   ort. %72.4" (or its English wording).
std::string sonuc_basligi(const Is& is_, bool ingilizce);
// "S235 3000x1500" and "%72.4 • 12 parça".
std::string plaka_satiri(const Is& is_, const Levha& l);
std::string kullanim_satiri(const Is& is_, const Levha& l);

// A sheet count as the list reads it: missing or below 1 reads 1.
int levha_adedi(const Levha& l);

// A new sheet count for result i held within 1 … EN_BUYUK_ADET and within
// the stock of its plate; `uyari` is the stock warning to show, if any.
struct AdetSiniri {
    int deger = 1;
    std::optional<std::string> uyari;
};
AdetSiniri levha_adedi_sinirla(const Is& is_, std::size_t i, long long yeni);

// The marked results in order; else the active one; else none.
std::vector<std::size_t> sonuc_hedefleri(const Is& is_, int aktif);

// The order the results take under "kullanim", "parca" or "olcu" (stable),
// as indices into the list as it stands.
std::vector<std::size_t> sonuc_sirasi(const Is& is_, std::string_view anahtar);

// The card picture: side n pixels, plate outline and copy silhouettes.
platform::RgbaResim levha_resmi_pikselleri(const Is& is_, const Levha& l, int n);
// The same from the plate's outline (`sekil`, none for a plain rectangle)
// and the part types by `tur` (a type left out is not drawn): what a worker
// draws from copies of its own.
platform::RgbaResim levha_resmi_pikselleri(const Json* sekil, const std::vector<std::shared_ptr<const Parca>>& parcalar,
                                           const Levha& l, int n);

// The worker step of a plate change, on a private copy of the job (`kopya`
// may be changed freely; the plate choice goes to the engine as its own
// job's state). `motor` is an engine built on `kopya` (the runner's stop
// button raises its stop flag); `durdur` is the run's stop request (may be
// null), read between the steps: the engine clears its own flag when a
// search starts.
struct PlakaDegisimi {
    Levha yeni{0, 0, 0};
    std::vector<Levha> ekler;
    std::vector<int> kalan;
    std::vector<int> sigmayan;
};
PlakaDegisimi plaka_degistir_isi(std::shared_ptr<Is> kopya, Motor& motor, std::size_t i, int stok_no, double sure,
                                 const std::atomic<bool>* durdur,
                                 const std::function<void(const std::string&)>& bildir);

// "%g" with six digits (3000.0 -> "3000", 1250.5 -> "1250.5").
std::string g6(double x);

}  // namespace velmorak::nest
