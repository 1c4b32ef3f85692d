// The shell's control of the one phone server of the running program: its
// settings ("telefon" in the shared settings: "acilista", "port"), making it
// on first need, starting it at launch when asked, stopping it at exit,
// opening the phone connection window.
//
// The server reads the open job through `kaynak_kancalari`: the nesting
// window (the job of the most recently used window), the price tool (its
// values, company details and a revision raised on every change) fill them.
// Until they are filled the server lists the recent project files only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/uygulama.h"
#include "phone/bulut.h"
#include "phone/telefon_sunucu.h"

namespace velmorak::telefon {

struct KaynakKancalari {
    std::function<const Is*(app::Uygulama&)> acik_is;
    std::function<Json(app::Uygulama&, const Is&)> teknoloji;
    std::function<std::optional<FiyatAraciDegerleri>(app::Uygulama&)> fiyat_degerleri;
    std::function<FirmaBilgisi(app::Uygulama&)> firma;
    std::function<std::uint64_t(app::Uygulama&)> fiyat_surumu;
};
KaynakKancalari& kaynak_kancalari();

Json& ayarlar(app::Uygulama& kabuk);
TelefonSunucusu& sunucu(app::Uygulama& kabuk);
// The shell's one job uploader (made on first use; it sends nothing unless
// the outside service is configured and switched on).
Yukleyici& yukleyici(app::Uygulama& kabuk);
void acilista_baslat(app::Uygulama& kabuk);
void kapat(app::Uygulama& kabuk);
void goster(app::Uygulama& kabuk, const std::string& ust);
// Puts acilista_baslat and kapat into the shell's start-up and exit hooks.
void kabuga_bagla();

}  // namespace velmorak::telefon
