// The resize dialog's logic beside its window: the aspect lock between the
// width and height fields (always the ratio of the opening size), the size
// texts, the lock's look and the acceptance of OK; and the dialog shown
// without waiting (the picture tool). `boyut_degistir` (editor_diyalog.h)
// shows it and waits.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "tk/tk.h"

namespace velmorak::cizim_diyaloglari {

class Boyut_mantigi {
public:
    // `onceki`: {"gecmis": earlier sizes, "kilit", "merkez"}; anything else
    // counts as empty.
    Boyut_mantigi(double genislik, double yukseklik, const Json& onceki);

    double g0, y0;
    bool kilit;
    std::string merkez;
    std::vector<std::string> gecmis;  // the size texts both lists offer

    // "12,5mm": three decimals, decimal comma, no blank.
    static std::string metin(double v);
    // With the lock on: the other field's new text after field `hangi`
    // ("g" or "y") took `yazi`; nothing when it keeps its text.
    std::optional<std::string> diger(const std::string& hangi, const std::string& yazi) const;
    // The message line while nothing was refused.
    std::string uyari() const;
    // OK: {"g", "y", "merkez", "kilit"}, or nothing when refused ("Geçerli
    // bir boyut girin."). A dimension opened at 0 keeps 0.
    std::optional<Json> sonuc(const std::string& g, const std::string& y, const std::string& merkez_) const;
};

inline constexpr const char* BOYUT_RED = "Geçerli bir boyut girin.";

struct Boyut_durumu;
struct Acik_boyut {
    std::string yol;
    std::shared_ptr<Boyut_durumu> durum;
    std::optional<Json> sonuc() const;
};
// Builds the dialog and takes the grab; returns at once.
Acik_boyut boyut_degistir_ac(tk::Yorumlayici& y, const std::string& ust, double genislik, double yukseklik,
                             const Json& onceki = Json());

}  // namespace velmorak::cizim_diyaloglari
