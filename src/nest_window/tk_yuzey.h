// The drawing surface of a Tk canvas: every item becomes one `create` call
// whose words are Tcl objects (coordinates as one list of doubles).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "nest_window/levha_cizimi.h"
#include "tk/tk.h"

namespace velmorak::nest {

// pikselde_sadelestir (levha_cizimi.h): the points a path reaches the canvas with.

// The XBM text of a picture's bits (rows of (gen + 7) / 8 bytes, the first
// pixel in the lowest bit), as Tk's bitmap images read it.
std::string xbm_metni(int gen, int yuk, const std::vector<unsigned char>& bitler);

class TkYuzeyi : public CizimYuzeyi {
public:
    TkYuzeyi(tk::Yorumlayici& y, std::string tuval) : y_(y), tuval_(std::move(tuval)) {}
    ~TkYuzeyi() override;
    TkYuzeyi(const TkYuzeyi&) = delete;
    TkYuzeyi& operator=(const TkYuzeyi&) = delete;
    // The size is read when the drawing starts (temizle) and kept for it.
    double genislik() const override { return W_; }
    double yukseklik() const override { return H_; }
    void temizle() override;
    void ekle(Oge&& o) override;
    double yazi_genisligi(const std::string& metin, const YaziTipi& yazi, bool cevir) const override;
    void boyut_oku();

private:
    void resimleri_sil() noexcept;
    tk::Yorumlayici& y_;
    std::string tuval_;
    double W_ = 1, H_ = 1;
    // The bitmap images of the pictures drawn (Oge::RESIM), deleted with
    // the items that show them.
    std::vector<std::string> resimler_;
};

}  // namespace velmorak::nest
