/*
 * Opens ZIP archives read-only through libzip, unpacks their members into strings under a byte
 * cap, and parses XML text with pugixml. The constructor either obtains the handle z_, which the
 * lookups and reads then share, or throws. Reading by name finds the member's index and hands over
 * to reading by index, which takes its error texts from the caller. Library error codes are turned
 * into Turkish reasons before they go into exceptions. For package XML, a count of tags comes
 * before the parse.
 */
#include "core/zip.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/stat.h>

#include "core/text.h"

namespace velmorak {

namespace {

// Lets unique_ptr own an open member, so it is closed also when the read loop throws.
struct UyeKapat {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// libzip's reasons in the user's words; its own texts are English fragments.
std::string kod_metni(int kod) {
    // Codes that mean the same to a user share one text; a code not listed here is told as an
    // inconsistent archive.
    switch (kod) {
        case ZIP_ER_MULTIDISK: return "çok parçalı arşivler desteklenmiyor";
        case ZIP_ER_SEEK:
        case ZIP_ER_READ:
        case ZIP_ER_EOF:
        case ZIP_ER_TELL: return "arşiv beklenenden önce bitiyor ya da okunamıyor";
        case ZIP_ER_CRC: return "sağlama toplamı (CRC) tutmuyor";
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA: return "sıkıştırılmış veri bozuk";
        case ZIP_ER_MEMORY: return "bellek yetmedi";
        case ZIP_ER_COMPNOTSUPP: return "sıkıştırma yöntemi desteklenmiyor";
        case ZIP_ER_NOZIP: return "ZIP arşivi değil";
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD: return "arşiv şifreli";
        case ZIP_ER_OPNOTSUPP: return "işlem desteklenmiyor";
        default: return "arşivin yapısı tutarsız";
    }
}

std::string hata_metni(const zip_error_t* hata) { return kod_metni(zip_error_code_zip(hata)); }

bool dosya_var(const std::string& yol) {
    struct stat bilgi {};
    return ::stat(yol.c_str(), &bilgi) == 0;
}

}  // namespace

ZipArsiv::ZipArsiv(const std::string& yol, Acilis acilis) : yol_(yol) {
    const bool duz_dosya = acilis == Acilis::duz_dosya;
    // In this mode the path is looked at before libzip opens it: a directory is reported as
    // EISDIR, and a pipe or device gets a message of its own. stat follows symbolic links, so a
    // link to a regular file passes.
    if (duz_dosya) {
        struct stat bilgi {};
        if (::stat(yol.c_str(), &bilgi) != 0) throw sistem_hatasi("Dosya açılamadı", yol, errno);
        if (S_ISDIR(bilgi.st_mode)) throw sistem_hatasi("Dosya açılamadı", yol, EISDIR);
        if (!S_ISREG(bilgi.st_mode)) throw DosyaHatasi("Dosya sıradan bir dosya değil: " + taban_ad(yol));
    }
    int kod = 0;
    z_ = zip_open(yol.c_str(), ZIP_RDONLY, &kod);
    if (z_ == nullptr) {
        // libzip also says "no such file" when a damaged size field points
        // past the end of a file that is there.
        if (kod == ZIP_ER_NOENT && !dosya_var(yol)) throw sistem_hatasi("Dosya açılamadı", yol, ENOENT);
        if (kod == ZIP_ER_OPEN || kod == ZIP_ER_READ || kod == ZIP_ER_SEEK || (duz_dosya && kod == ZIP_ER_MEMORY)) {
            zip_error_t hata;
            // libzip takes the current errno into the error for codes that carry a system reason.
            // A call put between zip_open and this line could overwrite errno and change the
            // reason reported.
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
    // Closes the archive without writing anything back. The destructor doesn't run when the
    // constructor throws, and a failed zip_open leaves no handle to release.
    if (z_ != nullptr) zip_discard(z_);
}

bool ZipArsiv::var(std::string_view ad) const {
    // A string_view need not end in a NUL, which libzip's C interface needs, hence the copy. Flags
    // of 0 ask for an exact match, case included; a missing name gives -1.
    return zip_name_locate(z_, std::string(ad).c_str(), 0) >= 0;
}

std::vector<std::string> ZipArsiv::adlar() const {
    std::vector<std::string> sonuc;
    const zip_int64_t sayi = zip_get_num_entries(z_, 0);
    for (zip_int64_t i = 0; i < sayi; ++i) {
        const char* ad = zip_get_name(z_, static_cast<zip_uint64_t>(i), 0);
        // An entry whose name can't be had still takes its place as "", so a position in the list
        // stays equal to the entry's index in the archive.
        sonuc.emplace_back(ad != nullptr ? ad : "");
    }
    return sonuc;
}

std::string ZipArsiv::oku(std::string_view ad_, std::size_t azami) const {
    const std::string ad(ad_);
    const std::string kim = "'" + ad + "' (" + taban_ad(yol_) + ")";
    const zip_int64_t no = zip_name_locate(z_, ad.c_str(), 0);
    if (no < 0) throw ZipUyeYokHatasi("Pakette " + kim + " bölümü yok.");
    // With beyan_buyuk left empty, a declared size over the cap gets the same message as one found
    // while unpacking.
    return oku(static_cast<std::uint64_t>(no), azami,
               {.acilamadi = "Paket bölümü açılamadı: " + kim + ": ",
                .okunamadi = "Paket bölümü okunamadı: " + kim + ": ",
                .buyuk = "Paket bölümü çok büyük: " + kim + ", en çok " + std::to_string(azami) + " bayt okunur.",
                .beyan_buyuk = {}});
}

std::string ZipArsiv::oku(std::uint64_t indeks, std::size_t azami, const ZipUyeMetni& metin) const {
    zip_stat_t bilgi;
    zip_stat_init(&bilgi);
    // A declared size over the cap is refused before anything is unpacked. When the size is
    // unknown or the stat fails, reading goes on, and the open or the loop below reports what is
    // wrong.
    if (zip_stat_index(z_, indeks, 0, &bilgi) == 0 && (bilgi.valid & ZIP_STAT_SIZE) && bilgi.size > azami)
        throw ZipHatasi(metin.beyan_buyuk ? metin.beyan_buyuk(bilgi.size) : metin.buyuk);
    std::unique_ptr<zip_file_t, UyeKapat> uye(zip_fopen_index(z_, indeks, 0));
    if (!uye) throw ZipHatasi(metin.acilamadi + hata_metni(zip_get_error(z_)));
    std::string veri;
    char tampon[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(uye.get(), tampon, sizeof tampon);
        if (n < 0) {
            zip_error_t* hata = zip_file_get_error(uye.get());
            const std::string mesaj = metin.okunamadi + hata_metni(hata);
            // A checksum mismatch means damaged content and has its own exception type; other read
            // failures stay ZipHatasi. libzip compares the CRC once the member's data ends, so the
            // loop must read on until it gets 0, even when the cap is exactly reached.
            if (zip_error_code_zip(hata) == ZIP_ER_CRC) throw ZipBozukHatasi(mesaj);
            throw ZipHatasi(mesaj);
        }
        if (n == 0) break;
        // The stored size may lie; the cap holds for what is really unpacked.
        if (static_cast<std::size_t>(n) > azami - veri.size()) throw ZipHatasi(metin.buyuk);
        veri.append(tampon, static_cast<std::size_t>(n));
    }
    return veri;
}

namespace {

// pugixml's reasons in the user's words.
const char* xml_nedeni(pugi::xml_parse_status durum) {
    switch (durum) {
        case pugi::status_out_of_memory: return "bellek yetmedi";
        case pugi::status_unrecognized_tag: return "tanınmayan etiket";
        case pugi::status_bad_pi: return "bozuk işlem yönergesi";
        case pugi::status_bad_comment: return "bozuk açıklama";
        case pugi::status_bad_cdata: return "bozuk CDATA bölümü";
        case pugi::status_bad_doctype: return "bozuk belge türü bildirimi";
        case pugi::status_bad_pcdata: return "bozuk metin";
        case pugi::status_bad_start_element: return "bozuk açılış etiketi";
        case pugi::status_bad_attribute: return "bozuk öznitelik";
        case pugi::status_bad_end_element: return "bozuk kapanış etiketi";
        case pugi::status_end_element_mismatch: return "kapanış etiketi açılışıyla eşleşmiyor";
        case pugi::status_append_invalid_root: return "geçersiz kök öğe";
        case pugi::status_no_document_element: return "belgede öğe yok";
        default: return "XML bozuk";
    }
}

}  // namespace

void xml_yukle(pugi::xml_document& belge, std::string_view metin, const std::string& baslik) {
    // load_buffer parses a copy of its own, so metin need not outlive the call. The encoding is
    // detected from the first bytes, and the offset in the error is where the parser stopped.
    const pugi::xml_parse_result sonuc =
        belge.load_buffer(metin.data(), metin.size(), pugi::parse_default, pugi::encoding_auto);
    if (!sonuc)
        throw XmlHatasi(baslik + " okunamadı: " + xml_nedeni(sonuc.status) + " (bayt " +
                        std::to_string(sonuc.offset) + ")");
}

void xml_oku(pugi::xml_document& belge, std::string_view metin, const std::string& uye_adi) {
    // Every element starts with a '<' byte, in UTF-8 and UTF-16 alike.
    if (std::count(metin.begin(), metin.end(), '<') > static_cast<std::ptrdiff_t>(PAKET_XML_ETIKET_AZAMI))
        throw XmlHatasi("Paket bölümü '" + uye_adi + "' çok fazla öğe içeriyor (en çok " +
                        std::to_string(PAKET_XML_ETIKET_AZAMI) + ").");
    xml_yukle(belge, metin, "Paket bölümü '" + uye_adi + "'");
}

}  // namespace velmorak
