// The drawing surface of a Tk canvas: every item becomes one `create` call
// whose words are Tcl objects (coordinates as one list of doubles).
#pragma once

#include <string>

#include "nest_window/levha_cizimi.h"
#include "tk/tk.h"

namespace velmorak::nest {

class TkYuzeyi : public CizimYuzeyi {
public:
    TkYuzeyi(tk::Yorumlayici& y, std::string tuval) : y_(y), tuval_(std::move(tuval)) {}
    // The size is read when the drawing starts (temizle) and kept for it.
    double genislik() const override { return W_; }
    double yukseklik() const override { return H_; }
    void temizle() override;
    void ekle(Oge&& o) override;
    double yazi_genisligi(const std::string& metin, const YaziTipi& yazi, bool cevir) const override;
    void boyut_oku();

private:
    tk::Yorumlayici& y_;
    std::string tuval_;
    double W_ = 1, H_ = 1;
};

}  // namespace velmorak::nest
