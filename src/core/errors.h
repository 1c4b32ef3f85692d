// The one exception hierarchy. what() is the text shown to the user; tur()
// names the kind for messages that show it ("DegerHatasi: ...").
#pragma once

#include <stdexcept>
#include <string>

namespace velmorak {

class Hata : public std::runtime_error {
public:
    explicit Hata(const std::string& mesaj) : std::runtime_error(mesaj) {}
    virtual const char* tur() const { return "Hata"; }
};

class DegerHatasi : public Hata {
public:
    using Hata::Hata;
    const char* tur() const override { return "DegerHatasi"; }
};

class AnahtarHatasi : public Hata {
public:
    using Hata::Hata;
    const char* tur() const override { return "AnahtarHatasi"; }
};

// File and operating-system failures; carries errno when one caused it (0 otherwise).
class DosyaHatasi : public Hata {
public:
    explicit DosyaHatasi(const std::string& mesaj, int hata_no = 0)
        : Hata(mesaj), hata_no_(hata_no) {}
    const char* tur() const override { return "DosyaHatasi"; }
    int hata_no() const { return hata_no_; }

private:
    int hata_no_;
};

class DonusumHatasi : public Hata {
public:
    using Hata::Hata;
    const char* tur() const override { return "DonusumHatasi"; }
};

class ZipHatasi : public Hata {
public:
    using Hata::Hata;
    const char* tur() const override { return "ZipHatasi"; }
};

class XmlHatasi : public Hata {
public:
    using Hata::Hata;
    const char* tur() const override { return "XmlHatasi"; }
};

class TkHatasi : public Hata {
public:
    using Hata::Hata;
    const char* tur() const override { return "TkHatasi"; }
};

// "kind: message". Our own kinds give their tur(); any other std::exception
// is shown as "Hata" so that no library type name reaches the user.
std::string hata_metni(const std::exception& e);

// The reason a system error code gives, as the program shows it (an errno
// value; the code of a std::error_code of the system category).
std::string sistem_nedeni(int hata_no);
// Builds a DosyaHatasi "<islem> '<path>': <sistem_nedeni(hata_no)>".
DosyaHatasi sistem_hatasi(const std::string& islem, const std::string& yol, int hata_no);

}  // namespace velmorak
