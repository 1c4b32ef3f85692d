// Text of DXF files into UTF-8: the code page of $DWGCODEPAGE (UTF-8 from
// R2007 on) and the \U+XXXX escapes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dxf/dxf.h"

namespace velmorak::dxf {

class Kodlayici {
public:
    // Takes $ACADVER and $DWGCODEPAGE from the document's header and records
    // the code page used in belge.kodlama.
    explicit Kodlayici(Belge& belge);
    ~Kodlayici();
    Kodlayici(const Kodlayici&) = delete;
    Kodlayici& operator=(const Kodlayici&) = delete;

    std::string coz(std::string_view ham);

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// Code page name of the DXF header ("ANSI_1254") as an ICU converter name
// ("windows-1254"); empty for names we do not know.
std::string kod_sayfasi_icu(std::string_view dxf_adi);

// Encodes UTF-8 text for an R12 file in cp1252; characters outside it become \U+XXXX.
std::string cp1252_yaz(std::string_view utf8);

}  // namespace velmorak::dxf
