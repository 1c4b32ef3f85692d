// Readable kind names and system-error messages.
#include "core/errors.h"

#include <cerrno>
#include <cstring>

namespace velmorak {

std::string hata_metni(const std::exception& e) {
    const char* tur = "Hata";
    if (auto* h = dynamic_cast<const Hata*>(&e)) tur = h->tur();
    return std::string(tur) + ": " + e.what();
}

std::string sistem_nedeni(int hata_no) {
    // Written in Turkish like every text of ours, so the language layer
    // shows them in the language chosen; the system's own (English) text
    // only for a code this table does not know.
    switch (hata_no) {
        case EACCES: return "Erişim izni yok";
        case EPERM: return "İşleme izin verilmiyor";
        case ENOENT: return "Böyle bir dosya ya da klasör yok";
        case EEXIST: return "Dosya zaten var";
        case EROFS: return "Salt okunur dosya sistemi";
        case ENOSPC: return "Aygıtta yer kalmadı";
        case EDQUOT: return "Disk kotası aşıldı";
        case EISDIR: return "Bu bir klasör";
        case ENOTDIR: return "Klasör değil";
        case ENOTEMPTY: return "Klasör boş değil";
        case ENAMETOOLONG: return "Dosya adı çok uzun";
        case ELOOP: return "Çok fazla sembolik bağ";
        case EMFILE:
        case ENFILE: return "Açık dosya sayısı sınırda";
        case EIO: return "Giriş/çıkış hatası";
        case EBUSY: return "Aygıt ya da kaynak meşgul";
        case ETXTBSY: return "Dosya kullanımda";
        case EFBIG: return "Dosya çok büyük";
        case EXDEV: return "Dosya başka bir aygıta taşınamıyor";
        case EINVAL: return "Geçersiz değer";
        case ENOMEM: return "Bellek yetmedi";
        case ECONNREFUSED: return "Bağlantı reddedildi";
        case EADDRINUSE: return "Adres kullanımda";
        case ETIMEDOUT: return "Bağlantı zaman aşımına uğradı";
        default: break;
    }
    // strerror_r's GNU form returns the text; it may ignore the buffer.
    char tampon[256];
    return "sistem hatası " + std::to_string(hata_no) + ": " + strerror_r(hata_no, tampon, sizeof tampon);
}

DosyaHatasi sistem_hatasi(const std::string& islem, const std::string& yol, int hata_no) {
    return DosyaHatasi(islem + " '" + yol + "': " + sistem_nedeni(hata_no), hata_no);
}

}  // namespace velmorak
