// Page formatting, request helpers and pictures of the phone web server.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <qrencode.h>
#include <zlib.h>

#include <unicode/utf8.h>

#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "quote/bicim.h"
#include "phone/telefon_sunucu.h"

namespace velmorak::telefon {

// Replaces the five characters that have meaning in HTML, both quote kinds included, so the result
// fits in element text and in a quoted attribute. It doesn't recognise text that is already
// escaped: a second pass turns "&lt;" into "&amp;lt;", so escape each value once, where it enters
// the page.
std::string e(std::string_view x) {
    std::string s;
    s.reserve(x.size());
    for (char c : x) {
        switch (c) {
            case '&': s += "&amp;"; break;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            case '"': s += "&quot;"; break;
            case '\'': s += "&#x27;"; break;
            default: s += c;
        }
    }
    return s;
}

std::string sure_yazi(std::optional<double> sn) {
    // This test has to come before the cast, because converting a NaN or an infinity to an integer
    // is undefined behaviour.
    if (!sn || !std::isfinite(*sn)) return "—";
    // The fraction is cut off, not rounded: 125.9 becomes 125 and prints as 2 minutes 5 seconds.
    // From 3600 upward the seconds are dropped as well, so 3725 prints as 1 hour 2 minutes.
    const long long s = static_cast<long long>(*sn);
    if (s >= 3600) return t_doldur("{0} sa {1} dk", {std::to_string(s / 3600), std::to_string((s % 3600) / 60)});
    return t_doldur("{0} dk {1} sn", {std::to_string(s / 60), std::to_string(s % 60)});
}

bool ingilizce_sayfa() { return t_dili() == "en"; }

// "1.234.567,89" with `ondalik` decimals: the grouped form with its two
// separators swapped.
std::string turkce_sayi(double v, int ondalik) {
    std::string s = gruplu(v, ondalik);
    // Both separators change in one pass. Two replacements one after the other would turn the
    // freshly written points back into commas.
    for (char& c : s) c = c == ',' ? '.' : c == '.' ? ',' : c;
    return s;
}

// A language other than "en" gets the Turkish form, so a newly added language falls there until it
// has a case of its own.
std::string yerel_sayi(double v, int ondalik) { return ingilizce_sayfa() ? gruplu(v, ondalik) : turkce_sayi(v, ondalik); }

// One decimal in both languages; the sign follows the number on an English page and precedes it
// elsewhere.
std::string yuzde_yazi(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.1f", v);
    return ingilizce_sayfa() ? std::string(b) + "%" : "%" + std::string(b);
}

// The symbol goes straight in front of the number without a space and isn't HTML-escaped here. A
// missing or non-finite amount gives a dash, so an unknown price can't be read as zero.
std::string para(std::optional<double> v, std::string_view simge) {
    if (!v || !std::isfinite(*v)) return "—";
    return std::string(simge) + yerel_sayi(*v, 2);
}

// The text is built at the first call and the reference stays valid until the program ends. sayfa
// puts it into the style element unescaped, so it must never contain a closing style tag.
const std::string& CSS() {
    static const std::string css =
        "\n*{box-sizing:border-box}body{margin:0;font:16px/1.45 -apple-system,\"Segoe UI\",Roboto,Arial,sans-serif;"
        "background:#f4f6f8;\n"
        "color:#1f2933}a{color:#1F5FAE;text-decoration:none}\n"
        ".ust{background:#fff;border-bottom:1px solid #d9dee4;padding:12px 16px;display:flex;align-items:center;gap:10px;\n"
        "position:sticky;top:0;z-index:2}.ust b{font-size:17px;color:#0f2742}.ust .sag{margin-left:auto;font-size:13px;"
        "color:#667}\n"
        ".ic{max-width:760px;margin:0 auto;padding:12px}\n"
        ".kart{background:#fff;border:1px solid #d9dee4;border-radius:10px;padding:14px;margin-bottom:12px}\n"
        ".is{display:flex;align-items:center;gap:10px}.is .ad{font-weight:600}.is .alt{font-size:13px;color:#667}\n"
        ".is .ok{margin-left:auto;color:#9aa5b1;font-size:22px}\n"
        ".rozet{display:inline-block;font-size:12px;font-weight:600;padding:1px 8px;border-radius:9px;background:#e0ecfa;"
        "color:#1F5FAE}\n"
        ".izgara{display:grid;grid-template-columns:repeat(2,1fr);gap:8px}.izgara div{background:#f7f9fb;border:1px solid "
        "#e6e9ed;\n"
        "border-radius:8px;padding:8px 10px}.izgara small{display:block;color:#667;font-size:12px}.izgara b{font-size:18px}\n"
        ".lev img{width:100%;border-radius:6px;border:1px solid #e6e9ed;background:#f1f5f9}\n"
        ".lev .bas{display:flex;justify-content:space-between;align-items:baseline;margin-bottom:6px}\n"
        ".dugme{display:block;text-align:center;padding:12px;border-radius:8px;background:#1F5FAE;color:#fff;font-weight:600;\n"
        "margin-bottom:8px}.dugme.ikincil{background:#fff;color:#1F5FAE;border:1px solid #1F5FAE}\n"
        "input{width:100%;font:inherit;padding:11px;border:1px solid #c5ccd4;border-radius:8px;margin:4px 0 12px;"
        "background:#fff}\n"
        "button{width:100%;font:inherit;font-weight:600;padding:12px;border:0;border-radius:8px;background:#1F5FAE;"
        "color:#fff}\n"
        ".hata{background:#fee2e2;color:#991b1b;padding:10px;border-radius:8px;margin-bottom:12px}\n"
        ".not{font-size:13px;color:#667}h1{font-size:20px;margin:4px 0 12px}h2{font-size:16px;margin:0 0 10px}\n"
        // The sign-out link is a small POST form (it carries the anti-forgery token).
        "form.cik{display:inline;margin:0}form.cik button{width:auto;display:inline;padding:0;background:none;"
        "color:#1F5FAE;font-size:13px;font-weight:400}\n";
    return css;
}

// Builds a whole page around govde, which is inserted as it is: the caller must already have
// passed the variable parts of it through e(). The title, the user label and the token are escaped
// here.
std::string sayfa(std::string_view baslik, std::string_view govde, const Json* oturum, std::string_view csrf) {
    std::string sag;
    // A null pointer, a non-object or an empty object all count as not signed in, and the page
    // then has no user label and no sign-out form.
    if (oturum && oturum->is_object() && !oturum->empty()) {
        std::string etiket = t("telefon");
        // The type is checked before the read because get throws on a value that isn't a string. A
        // missing or empty name leaves the general label in place.
        if (auto it = oturum->find("kullanici"); it != oturum->end() && it->is_string() && !it->get<std::string>().empty())
            etiket = it->get<std::string>();
        sag = "<span class=\"sag\">" + e(etiket) +
              " · <form class=\"cik\" method=\"post\" action=\"/cikis\"><input type=\"hidden\" name=\"t\" value=\"" +
              e(csrf) + "\"><button>" + e(t("Çıkış")) + "</button></form></span>";
    }
    std::string s = "<!doctype html><html lang=\"" + e(t_dili()) +
                    "\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width,initial-scale=1\"><meta name=\"theme-color\" content=\"#1F5FAE\"><link "
        "rel=\"manifest\" href=\"/manifest.json\"><link rel=\"apple-touch-icon\" href=\"/simge.png\"><meta "
        "name=\"apple-mobile-web-app-capable\" content=\"yes\"><title>";
    s += e(baslik);
    s += "</title><style>";
    s += CSS();
    s += "</style></head><body><div class=\"ust\"><a href=\"/\"><b>VELMORAK</b></a>";
    s += sag;
    s += "</div><div class=\"ic\">";
    s += govde;
    s += "</div></body></html>";
    return s;
}

// ------------------------------------------------------- request helpers

namespace {

// inet_pton takes only the full four-part dotted form, so "10.1" is refused. The output is written
// only on success; callers that just want a yes or no pass nothing.
bool ipv4_mu(const std::string& s, in_addr* a = nullptr) {
    in_addr x{};
    if (inet_pton(AF_INET, s.c_str(), &x) != 1) return false;
    if (a) *a = x;
    return true;
}
bool ipv6_mu(const std::string& s, in6_addr* a = nullptr) {
    in6_addr x{};
    if (inet_pton(AF_INET6, s.c_str(), &x) != 1) return false;
    if (a) *a = x;
    return true;
}
// Loopback, the private ranges, link-local and the shared address space
// 100.64.0.0/10 (carrier-grade NAT, common on phone hotspots).
bool ozel_v4(std::uint32_t h) {
    return (h >> 24) == 127 || (h >> 24) == 10 || (h >> 20) == (172u << 4 | 1) || (h >> 16) == (192u << 8 | 168) ||
           (h >> 16) == (169u << 8 | 254) || (h >> 22) == (100u << 2 | 1);
}

bool v6_yerel(const in6_addr& a) {
    const unsigned char* b = a.s6_addr;
    return (b[0] == 0xfe && (b[1] & 0xc0) == 0x80) || (b[0] & 0xfe) == 0xfc;  // fe80::/10, fc00::/7
}

}  // namespace

// Accepts a Host header only when it names "localhost" or a literal IP address, with or without a
// port. A domain name is refused even if it resolves to this machine. Whether the address belongs
// to a permitted range isn't decided here; izinli_adres does that.
bool host_dogru(std::string_view host) {
    std::string h(ascii_kirp(host));
    std::string ad;
    if (!h.empty() && h[0] == '[' && h.find(']') != std::string::npos) {
        // The port after the bracket is ignored. For "[fe80::1%25eth0]:8080" the bracket content
        // is "fe80::1%25eth0", and cutting at the percent sign leaves "fe80::1", which inet_pton
        // can parse.
        ad = h.substr(1, h.find(']') - 1);
        // A link-local address may carry its zone ("%25eth0" in a URL).
        return ipv6_mu(ad.substr(0, ad.find('%')));
    }
    const auto c = h.rfind(':');
    ad = c == std::string::npos ? h : h.substr(0, c);
    if (ascii_kucuk(ad) == "localhost") return true;
    return ipv4_mu(ad) || ipv6_mu(ad);
}

// Tells whether an address is local in the sense of ozel_v4 and v6_yerel. Text that parses as
// neither family is refused, and so is an IPv6 address that still carries its zone; callers cut
// the zone off first, as ipv6_dinleme_adresleri does.
bool izinli_adres(std::string_view ip) {
    std::string s(ip);
    in_addr a4{};
    if (ipv4_mu(s, &a4)) return ozel_v4(ntohl(a4.s_addr));
    in6_addr a6{};
    if (!ipv6_mu(s, &a6)) return false;
    const unsigned char* b = a6.s6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&a6)) return true;
    if (IN6_IS_ADDR_V4MAPPED(&a6))
        return ozel_v4(std::uint32_t(b[12]) << 24 | std::uint32_t(b[13]) << 16 | std::uint32_t(b[14]) << 8 | b[15]);
    return v6_yerel(a6);
}

std::vector<std::string> ipv6_dinleme_adresleri(const std::vector<std::string>& adresler) {
    std::vector<std::string> r;
    for (const std::string& a : adresler) {
        // The checks run on the address without its zone, but the full text is what gets stored
        // and compared. "fe80::1%eth0" and "fe80::1%wlan0" therefore both stay, as a link-local
        // address can only be bound together with its interface.
        const std::string ip = a.substr(0, a.find('%'));
        in6_addr x{};
        if (ipv6_mu(ip, &x) && !IN6_IS_ADDR_V4MAPPED(&x) && izinli_adres(ip) &&
            std::find(r.begin(), r.end(), a) == r.end())
            r.push_back(a);
    }
    return r;
}

std::vector<std::string> arayuz_adresleri() {
    std::vector<std::string> r;
    ifaddrs* liste = nullptr;
    if (::getifaddrs(&liste) != 0) return r;
    for (ifaddrs* i = liste; i; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before its
        // family is read.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP)) continue;
        char b[INET6_ADDRSTRLEN] = {};
        std::string bolge;
        if (i->ifa_addr->sa_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, b, sizeof b);
        } else if (i->ifa_addr->sa_family == AF_INET6) {
            const auto* a6 = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            inet_ntop(AF_INET6, &a6->sin6_addr, b, sizeof b);
            // The zone is added to link-local addresses only, because the same link-local address
            // can exist on several interfaces.
            if (IN6_IS_ADDR_LINKLOCAL(&a6->sin6_addr) && i->ifa_name) bolge = std::string("%") + i->ifa_name;
        }
        // b stays empty for families other than IPv4 and IPv6, such as the link-layer entries, and
        // these are left out.
        if (b[0]) r.push_back(b + bolge);
    }
    ::freeifaddrs(liste);
    return r;
}

// Limits the text to azami code points, not bytes, and never cuts a character in half. Control
// characters are dropped without counting, and a malformed sequence becomes one replacement
// character that does count.
std::string guvenli_metin(std::string_view s, std::size_t azami) {
    std::string r;
    std::size_t n = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(s.size()) && n < azami;) {
        const int32_t bas = i;
        UChar32 c;
        // U8_NEXT moves i past the whole sequence and sets c negative when it is malformed. The
        // loop has no step of its own, so the continue below still makes progress.
        U8_NEXT(s.data(), i, static_cast<int32_t>(s.size()), c);
        if (c < 0)
            r += "\xEF\xBF\xBD";
        else if (c < 0x20 || c == 0x7f)
            continue;
        else
            r.append(s.substr(static_cast<std::size_t>(bas), static_cast<std::size_t>(i - bas)));
        ++n;
    }
    return r;
}

std::map<std::string, std::string> cerezler(std::string_view baslik) {
    std::map<std::string, std::string> m;
    std::size_t i = 0;
    // Finding no further semicolon sets j to the end, so i becomes size + 1 and the loop stops.
    // Starting at exactly size is allowed and gives an empty piece, which is skipped for lack of
    // an equals sign.
    while (i <= baslik.size()) {
        auto j = baslik.find(';', i);
        if (j == std::string_view::npos) j = baslik.size();
        std::string_view p = baslik.substr(i, j - i);
        if (p.find('=') != std::string_view::npos) {
            p = ascii_kirp(p);
            const auto q = p.find('=');
            // Only the first equals sign splits, so "b=x=y" gives b the value "x=y". When a name
            // occurs twice the last value wins, unlike in form_coz.
            m[std::string(p.substr(0, q))] = std::string(p.substr(q + 1));
        }
        i = j + 1;
    }
    return m;
}

namespace {

// Decodes one form name or value. An incomplete or non-hex escape such as "%4" or "%zz" stays as
// literal text, and the digit test also keeps stoi from throwing.
std::string yuzde_coz(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '+') {
            r += ' ';
        } else if (c == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            r += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            r += c;
        }
    }
    // Invalid UTF-8 becomes the replacement character.
    if (utf8_gecerli(r)) return r;
    std::string t;
    // Once the text as a whole is invalid, each byte from 0x80 up is replaced separately, valid
    // sequences included: "%C3%A9%FF" gives three replacement characters. ASCII passes through
    // unchanged.
    for (unsigned char c : r) t += c < 0x80 ? std::string(1, char(c)) : std::string("\xEF\xBF\xBD");
    return t;
}

}  // namespace

// Splits on the separators before decoding, so an encoded "%26" or "%3D" stays part of its value.
// With bos_tut, "a=&b&c=1" gives a and b as empty strings and c as "1"; without it, only c
// remains.
std::map<std::string, std::string> form_coz(std::string_view metin, bool bos_tut) {
    std::map<std::string, std::string> m;
    std::size_t i = 0;
    while (i <= metin.size() && !metin.empty()) {
        auto j = metin.find('&', i);
        if (j == std::string_view::npos) j = metin.size();
        std::string_view p = metin.substr(i, j - i);
        i = j + 1;
        if (p.empty()) continue;
        const auto q = p.find('=');
        if (q == std::string_view::npos && !bos_tut) continue;
        std::string ad = yuzde_coz(p.substr(0, q));
        std::string deger = q == std::string_view::npos ? "" : yuzde_coz(p.substr(q + 1));
        if (deger.empty() && !bos_tut) continue;
        // emplace doesn't overwrite, so the first of several equal names wins: "a=1&a=2" gives
        // "1".
        m.emplace(std::move(ad), std::move(deger));
    }
    return m;
}

// Encodes byte by byte, so a space becomes "%20" and a UTF-8 character becomes one escape per
// byte. The slash is left alone to keep paths whole, which makes the result unsuitable for a query
// value where a slash must be encoded.
std::string yuzde_kodla(std::string_view ad) {
    static const char* H = "0123456789ABCDEF";
    std::string r;
    for (unsigned char c : ad) {
        if (std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == '~' || c == '/')
            r += static_cast<char>(c);
        else {
            r += '%';
            r += H[c >> 4];
            r += H[c & 15];
        }
    }
    return r;
}

std::string yerel_ip() {
    int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return "127.0.0.1";
    sockaddr_in hedef{};
    hedef.sin_family = AF_INET;
    hedef.sin_port = htons(1);
    inet_pton(AF_INET, "10.254.254.254", &hedef.sin_addr);
    std::string r = "127.0.0.1";
    // Connecting a datagram socket sends nothing; it only makes the kernel choose a route and with
    // it a source address, which getsockname then reads. The target needn't exist. Without a route
    // the loopback address remains the answer.
    if (::connect(s, reinterpret_cast<sockaddr*>(&hedef), sizeof hedef) == 0) {
        sockaddr_in ben{};
        socklen_t n = sizeof ben;
        char b[INET_ADDRSTRLEN];
        if (::getsockname(s, reinterpret_cast<sockaddr*>(&ben), &n) == 0 &&
            inet_ntop(AF_INET, &ben.sin_addr, b, sizeof b) && std::string(b) != "0.0.0.0")
            r = b;
    }
    ::close(s);
    return r;
}

// The names come from fixed English tables because HTTP dates must not follow the program's
// locale, as strftime would. The result has the form "Sun, 06 Nov 1994 08:49:37 GMT", 29
// characters, which fits the buffer.
std::string http_tarihi(std::chrono::system_clock::time_point t) {
    static const char* G[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* A[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t z = std::chrono::system_clock::to_time_t(t);
    std::tm u{};
    gmtime_r(&z, &u);
    char b[40];
    std::snprintf(b, sizeof b, "%s, %02d %s %04d %02d:%02d:%02d GMT", G[u.tm_wday], u.tm_mday, A[u.tm_mon],
                  u.tm_year + 1900, u.tm_hour, u.tm_min, u.tm_sec);
    return b;
}

bool sabit_zamanli_esit(std::string_view a, std::string_view b) {
    // Length differences leak only the length (a PIN's is public).
    if (a.size() != b.size()) return false;
    // The comparison takes the same time wherever the first difference lies, which an ordinary
    // string comparison doesn't promise.
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The argument counts random bytes, not hex digits. A failing random source throws instead of
// returning a predictable value, so callers must be ready for the exception.
std::string rastgele_hex(std::size_t bayt) {
    std::vector<unsigned char> b(bayt);
    if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) throw Hata("Rastgele sayı üretilemedi");
    return onaltilik(b);
}

// ------------------------------------------------------------ pictures

std::string png_yaz(int w, int h, int kanal, const std::vector<unsigned char>& p) {
    // Writes an 8-bit PNG without alpha. p must hold at least w * h * kanal bytes, row after row
    // without padding, as the size isn't checked. Three channels mean RGB; another value is
    // declared as greyscale, so only 1 and 3 give a picture that matches its header.
    auto be32 = [](std::string& s, std::uint32_t v) {
        for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto parca = [&](std::string& out, const char* tur, const std::string& veri) {
        // The length counts the data alone, while the checksum covers the four type letters and
        // the data. A reader rejects the chunk if the two are mixed up.
        be32(out, static_cast<std::uint32_t>(veri.size()));
        std::string t = std::string(tur, 4) + veri;
        out += t;
        be32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(t.data()), t.size())));
    };
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += static_cast<char>(8);
    ihdr += static_cast<char>(kanal == 3 ? 2 : 0);
    ihdr += std::string(3, '\0');
    parca(out, "IHDR", ihdr);
    std::string ham;
    const std::size_t satir = static_cast<std::size_t>(w) * kanal;
    for (int y = 0; y < h; ++y) {
        // PNG wants a filter byte before each row; 0 means unfiltered. A 192 pixel wide RGB row
        // thus takes 1 + 576 = 577 bytes.
        ham += '\0';
        ham.append(reinterpret_cast<const char*>(p.data()) + y * satir, satir);
    }
    // n goes in as the capacity and comes back as the compressed size, so z has to be shortened to
    // it before it becomes a chunk.
    uLongf n = compressBound(ham.size());
    std::string z(n, '\0');
    if (compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(ham.data()), ham.size(), 9) !=
        Z_OK)
        throw Hata("PNG sıkıştırılamadı");
    z.resize(n);
    parca(out, "IDAT", z);
    parca(out, "IEND", "");
    return out;
}

std::vector<std::vector<bool>> qr_matrisi(std::string_view metin, int kenar) {
    std::string m(metin);
    // Version 0 lets the library choose the smallest symbol that holds the text. The text is
    // passed as a C string, so it ends at the first zero byte.
    QRcode* q = QRcode_encodeString8bit(m.c_str(), 0, QR_ECLEVEL_M);
    if (!q) throw DegerHatasi("QR kodu yapılamadı");
    // The quiet border is added on both sides: a symbol 25 modules wide with a border of 4 gives a
    // 33 by 33 matrix. kenar must not be negative; qr_png checks this before calling.
    const int n = q->width + 2 * kenar;
    std::vector<std::vector<bool>> r(n, std::vector<bool>(n, false));
    // Only the lowest bit of a module says whether it is dark; the others hold library information
    // and must be masked off.
    for (int y = 0; y < q->width; ++y)
        for (int x = 0; x < q->width; ++x) r[y + kenar][x + kenar] = q->data[y * q->width + x] & 1;
    QRcode_free(q);
    return r;
}

std::string qr_png(std::string_view metin, int kare, int kenar) {
    if (kare <= 0 || kenar < 0) throw DegerHatasi("QR ölçüsü geçersiz");
    const auto m = qr_matrisi(metin, kenar);
    const int n = static_cast<int>(m.size()), w = n * kare;
    std::vector<unsigned char> p(static_cast<std::size_t>(w) * w, 255);
    // Dividing a pixel position by kare gives its module, so each module becomes a square of kare
    // pixels. 33 modules at 8 pixels make a picture 264 pixels wide.
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
            if (m[y / kare][x / kare]) p[static_cast<std::size_t>(y) * w + x] = 0;
    return png_yaz(w, w, 1, p);
}

const std::string& _simge() {
    static std::once_flag bir;
    static std::string png;
    // Drawn once, even when several threads ask together. Exceptions are caught inside the
    // callable because one that escaped would leave the flag unset and start the drawing again at
    // the next call; a failure instead leaves an empty string for good.
    std::call_once(bir, [] {
        try {
            const int N = 192;
            std::vector<unsigned char> p(N * N * 3);
            auto boya = [&](int x, int y, bool beyaz) {
                unsigned char* q = &p[(y * N + x) * 3];
                q[0] = beyaz ? 255 : 0x1F;
                q[1] = beyaz ? 255 : 0x5F;
                q[2] = beyaz ? 255 : 0xAE;
            };
            // Inside a rounded square (x0..x1 inclusive, radius r)?
            auto icinde = [](double x, double y, double x0, double x1, double r) {
                if (x < x0 || x > x1 || y < x0 || y > x1) return false;
                // Clamping to the square shrunk by r gives the nearest corner centre. With 36, 157
                // and r 18, the point (36.5, 36.5) is measured from (54, 54), about 24.7 away, and
                // lies outside; (36.5, 100) is measured from (54, 100), 17.5 away, and lies
                // inside.
                const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, x0 + r, x1 - r);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            };
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    const double px = x + 0.5, py = y + 0.5;
                    // The larger square minus the smaller one leaves a frame 10 pixels thick.
                    bool b = icinde(px, py, 36, 157, 18) && !icinde(px, py, 46, 147, 8);
                    // The stroke from (60, 132) to (132, 60), 12 wide, square ends.
                    const double ux = 72 / std::sqrt(2.0 * 72 * 72), uy = -ux;
                    const double dx = px - 60, dy = py - 132;
                    // t is the distance along the stroke and d the distance from its centre line.
                    // The point (96, 96) gives t of about 50.9 and d of 0, halfway along a stroke
                    // about 101.8 long.
                    const double t = dx * ux + dy * uy, d = std::abs(-dx * uy + dy * ux);
                    if (t >= 0 && t <= std::sqrt(2.0) * 72 && d <= 6) b = true;
                    boya(x, y, b);
                }
            png = png_yaz(N, N, 3, p);
        } catch (...) {
            png.clear();
        }
    });
    return png;
}

const std::string& MANIFEST() {
    static const std::string m =
        "{\"name\": \"VELMORAK\", \"short_name\": \"VELMORAK\", \"start_url\": \"/\", \"display\": \"standalone\", "
        "\"background_color\": \"#ffffff\", \"theme_color\": \"#1F5FAE\", \"icons\": [{\"src\": \"/simge.png\", "
        "\"sizes\": \"192x192\", \"type\": \"image/png\"}]}";
    return m;
}

}  // namespace velmorak::telefon
