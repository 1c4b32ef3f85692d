/*
 * Opens a regular file as a read-only ZIP archive, unpacks single members into strings under a
 * byte cap, and parses XML text under a tag cap. ZipArsiv owns the libzip handle from construction
 * to destruction, and each call of oku opens and closes a member handle of its own on it. Failures
 * get different exception types, so a caller can tell file trouble, a damaged archive, an absent
 * member and bad XML apart.
 */
#include "import/zip_arsiv.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include "core/text.h"

namespace velmorak {

namespace {

// Deleter for the member handle, so that each throw in the read loop of oku still closes it.
struct UyeKapat {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string kod_metni(int kod) {
    zip_error_t hata;
    zip_error_init_with_code(&hata, kod);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string mesaj = zip_error_strerror(&hata);
    zip_error_fini(&hata);
    return mesaj;
}

}  // namespace

ZipArsiv::ZipArsiv(const std::string& yol) : yol_(yol) {
    // libzip would report a folder as a read error of unclear kind, and
    // would wait forever on a fifo without a writer.
    struct stat bilgi {};
    if (::stat(yol.c_str(), &bilgi) != 0) throw sistem_hatasi("Dosya açılamadı", yol, errno);
    if (S_ISDIR(bilgi.st_mode)) throw sistem_hatasi("Dosya açılamadı", yol, EISDIR);
    if (!S_ISREG(bilgi.st_mode)) throw DosyaHatasi("Dosya sıradan bir dosya değil: " + taban_ad(yol));
    int kod = 0;
    z_ = zip_open(yol.c_str(), ZIP_RDONLY, &kod);
    if (z_ == nullptr) {
        if (kod == ZIP_ER_NOENT) throw sistem_hatasi("Dosya açılamadı", yol, ENOENT);
        if (kod == ZIP_ER_OPEN || kod == ZIP_ER_READ || kod == ZIP_ER_SEEK || kod == ZIP_ER_MEMORY) {
            zip_error_t hata;
            // For open, read and seek failures libzip takes the system part from errno at this
            // call, so nothing that may change errno belongs between zip_open and here.
            zip_error_init_with_code(&hata, kod);
            const int sistem = zip_error_code_system(&hata);
            zip_error_fini(&hata);
            throw sistem_hatasi("Dosya okunamadı", yol, sistem);
        }
        throw ZipBozukHatasi("Dosya bir ZIP arşivi değil ya da bozuk: " + taban_ad(yol) + " (" +
                             kod_metni(kod) + ")");
    }
}

ZipArsiv::~ZipArsiv() {
    // Closes the archive without trying to write anything back.
    if (z_ != nullptr) zip_discard(z_);
}

bool ZipArsiv::var(std::string_view ad) const {
    return zip_name_locate(z_, std::string(ad).c_str(), 0) >= 0;
}

std::string ZipArsiv::oku(std::string_view ad_, std::size_t azami) const {
    const std::string ad(ad_);
    const std::string kim = "'" + ad + "' (" + taban_ad(yol_) + ")";
    const zip_int64_t no = zip_name_locate(z_, ad.c_str(), 0);
    if (no < 0) throw ZipUyeYokHatasi("Pakette " + kim + " bölümü yok.");
    const auto indeks = static_cast<zip_uint64_t>(no);
    const std::string buyuk = "Paket bölümü çok büyük: " + kim + ", en çok " + std::to_string(azami) + " bayt okunur.";
    zip_stat_t bilgi;
    zip_stat_init(&bilgi);
    // Refuses early by the stated size, before anything is inflated.
    if (zip_stat_index(z_, indeks, 0, &bilgi) == 0 && (bilgi.valid & ZIP_STAT_SIZE) && bilgi.size > azami)
        throw ZipHatasi(buyuk);
    std::unique_ptr<zip_file_t, UyeKapat> uye(zip_fopen_index(z_, indeks, 0));
    if (!uye) throw ZipHatasi("Paket bölümü açılamadı: " + kim + ": " + zip_strerror(z_));
    std::string veri;
    char tampon[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(uye.get(), tampon, sizeof tampon);
        if (n < 0) {
            zip_error_t* hata = zip_file_get_error(uye.get());
            const std::string mesaj = "Paket bölümü okunamadı: " + kim + ": " + zip_error_strerror(hata);
            // libzip compares the checksum when the member's end is reached, so this can come
            // after all the data was read.
            if (zip_error_code_zip(hata) == ZIP_ER_CRC) throw ZipBozukHatasi(mesaj);
            throw ZipHatasi(mesaj);
        }
        // The text never grows past azami, so the subtraction below cannot wrap. With a cap of
        // 100000 and 65536 bytes held, a chunk of 34464 still fits and one of 34465 throws.
        if (n == 0) break;
        // The stored size may lie; the cap holds for what is really unpacked.
        if (static_cast<std::size_t>(n) > azami - veri.size()) throw ZipHatasi(buyuk);
        veri.append(tampon, static_cast<std::size_t>(n));
    }
    return veri;
}

void xml_oku(pugi::xml_document& belge, std::string_view metin, const std::string& uye_adi) {
    // Every element starts with a '<' byte, in UTF-8 and UTF-16 alike.
    if (std::count(metin.begin(), metin.end(), '<') > static_cast<std::ptrdiff_t>(PAKET_XML_ETIKET_AZAMI))
        throw XmlHatasi("Paket bölümü '" + uye_adi + "' çok fazla öğe içeriyor (en çok " +
                        std::to_string(PAKET_XML_ETIKET_AZAMI) + ").");
    // load_buffer parses a copy of its own, so the document does not depend on metin afterwards.
    const pugi::xml_parse_result sonuc =
        belge.load_buffer(metin.data(), metin.size(), pugi::parse_default, pugi::encoding_auto);
    if (!sonuc)
        throw XmlHatasi("Paket bölümü '" + uye_adi + "' okunamadı: " + sonuc.description() + " (bayt " +
                        std::to_string(sonuc.offset) + ")");
}

}  // namespace velmorak
