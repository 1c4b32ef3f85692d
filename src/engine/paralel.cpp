// Worker processes and the island search coordinator.
//
// A worker is this program started again from /proc/self/exe (no shell, no
// PATH) with the worker argument; it talks to the main process over its own
// socket pair (descriptor 3 in the worker), in frames of a 4-byte length and
// a CBOR body. Every other descriptor is closed before the new program
// starts; the worker dies with the thread that started it (PR_SET_PDEATHSIG)
// and runs at a lowered priority. The main process ends workers with
// SIGKILL and waitpid. Messages from a worker: "hazir" (warm-up), "iyi",
// "say", "oz" (progress), "sonuc" / "hata" (a task's answer); to a worker:
// "isin", "gorev", "dur".
#include "engine/paralel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "engine/arama.h"
#include "engine/hizlandirici.h"
#include "engine/motor_gunluk.h"
#include "engine/nest_motor_ortak.h"
#include "engine/raster_nest.h"

namespace velmorak::paralel {

namespace {

constexpr double ISINMA_SURESI = 90.0;
constexpr double TUR_PAYI = 45.0;
constexpr std::uint32_t EN_BUYUK_CERCEVE = 256u << 20;
constexpr int ISCI_FD = 3;

double simdi() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ------------------------------------------------------------ frames

// Moves all n bytes with the call, retrying after signals; false on an
// error or at the end of the stream.
template <class Cagri>
bool hepsini_aktar(char* p, std::size_t n, Cagri cagri) {
    while (n > 0) {
        const ssize_t k = cagri(p, n);
        if (k == 0) return false;
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

bool tam_yaz(int fd, const void* veri, std::size_t n) {
    return hepsini_aktar(const_cast<char*>(static_cast<const char*>(veri)), n,
                         [fd](char* p, std::size_t k) { return ::send(fd, p, k, MSG_NOSIGNAL); });
}

bool tam_oku(int fd, void* veri, std::size_t n) {
    return hepsini_aktar(static_cast<char*>(veri), n, [fd](char* p, std::size_t k) { return ::recv(fd, p, k, 0); });
}

bool gonder(int fd, const Json& mesaj) {
    std::vector<std::uint8_t> govde;
    try {
        govde = Json::to_cbor(mesaj);
    } catch (const std::exception&) {
        return false;
    }
    if (govde.size() > EN_BUYUK_CERCEVE) return false;
    const std::uint32_t n = static_cast<std::uint32_t>(govde.size());
    const unsigned char uzunluk[4] = {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
                                      static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
    return tam_yaz(fd, uzunluk, 4) && tam_yaz(fd, govde.data(), govde.size());
}

// One frame; none at the end of the stream, on a broken one, or on a
// length beyond the limit (the stream is then unusable).
std::optional<Json> al(int fd) {
    unsigned char u[4];
    if (!tam_oku(fd, u, 4)) return std::nullopt;
    const std::uint32_t n = (std::uint32_t{u[0]} << 24) | (std::uint32_t{u[1]} << 16) | (std::uint32_t{u[2]} << 8) | u[3];
    if (n == 0 || n > EN_BUYUK_CERCEVE) return std::nullopt;
    std::vector<std::uint8_t> govde(n);
    if (!tam_oku(fd, govde.data(), n)) return std::nullopt;
    try {
        Json j = Json::from_cbor(govde);
        if (!j.is_object()) return std::nullopt;
        return j;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string tur_of(const Json& m) {
    const auto it = m.find("tur");
    return it != m.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// ------------------------------------------------------------ records

Json levha_json(const Levha& l) {
    Json p = Json::array();
    for (const Yerlesim& y : l.parcalar) p.push_back(y.sozluk());
    return Json{{"s", l.stok_no}, {"g", l.genislik}, {"y", l.yukseklik}, {"r", l.rulo}, {"a", l.adet}, {"p", p}};
}

Levha levha_oku(const Json& j) {
    Levha l(j.at("s").get<int>(), j.at("g").get<double>(), j.at("y").get<double>());
    l.rulo = j.at("r").get<bool>();
    l.adet = j.at("a").get<int>();
    for (const Json& y : j.at("p"))
        l.parcalar.push_back(Yerlesim{y.at(0).get<int>(), y.at(1).get<double>(), y.at(2).get<bool>(),
                                      y.at(3).get<double>(), y.at(4).get<double>()});
    return l;
}

Json levhalar_json(const std::vector<Levha>& l) {
    Json j = Json::array();
    for (const Levha& x : l) j.push_back(levha_json(x));
    return j;
}

std::vector<Levha> levhalar_oku(const Json& j) {
    std::vector<Levha> l;
    for (const Json& x : j) l.push_back(levha_oku(x));
    return l;
}

Json genler_json(const Genler& g) {
    Json j = Json::array();
    for (const AciGeni& a : g) j.push_back(a ? Json(*a) : Json());
    return j;
}

Genler genler_oku(const Json& j) {
    Genler g;
    for (const Json& a : j) g.push_back(a.is_null() ? AciGeni{} : AciGeni{a.get<double>()});
    return g;
}

Json nokta_json(const Nokta_listesi& n) {
    Json j = Json::array();
    for (const Nokta& p : n) j.push_back(Json::array({p.x, p.y}));
    return j;
}

Nokta_listesi nokta_oku(const Json& j) {
    Nokta_listesi n;
    for (const Json& p : j) n.push_back({p.at(0).get<double>(), p.at(1).get<double>()});
    return n;
}

// The light job copy: what an island's engine reads of the job.
Json is_ozeti(const Is& is) {
    Json parcalar = Json::array();
    for (const auto& pp : is.parcalar) {
        const Parca& p = *pp;
        Json d = Json::array();
        for (const auto& h : p.delikler) d.push_back(nokta_json(h));
        Json j{{"ad", p.ad}, {"dis", nokta_json(p.dis)}, {"delikler", d}, {"adet", p.adet}};
        if (p.oncelik) j["oncelik"] = *p.oncelik;
        if (p.donme) j["donme"] = *p.donme;
        if (p.ayna_izni) j["ayna_izni"] = *p.ayna_izni;
        if (p.ic_yasak) j["ic_yasak"] = *p.ic_yasak;
        if (p.grup) j["grup"] = *p.grup;
        if (p.liste_aci) j["liste_aci"] = *p.liste_aci;
        if (p._taban_aci) j["taban_aci"] = Json::array({(*p._taban_aci)[0], (*p._taban_aci)[1]});
        parcalar.push_back(std::move(j));
    }
    Json stoklar = Json::array();
    for (const Stok& s : is.stoklar) stoklar.push_back(s.sozluk());
    return Json{{"ad", is.ad},       {"malzeme", is.malzeme}, {"ayarlar", is.ayarlar},
                {"parcalar", parcalar}, {"stoklar", stoklar},   {"katman_parametreleri", is.katman_parametreleri}};
}

std::shared_ptr<Is> is_oku(const Json& j) {
    auto is = std::make_shared<Is>();
    is->ad = j.at("ad").get<std::string>();
    is->malzeme = j.at("malzeme");
    is->ayarlar = j.at("ayarlar");
    if (const auto k = j.find("katman_parametreleri"); k != j.end() && k->is_object()) is->katman_parametreleri = *k;
    is->stoklar.clear();
    for (const Json& s : j.at("stoklar")) is->stoklar.push_back(Stok::sozlukten(s));
    for (const Json& pj : j.at("parcalar")) {
        std::vector<Nokta_listesi> delikler;
        for (const Json& d : pj.at("delikler")) delikler.push_back(nokta_oku(d));
        auto p = std::make_shared<Parca>(pj.at("ad").get<std::string>(), "", nokta_oku(pj.at("dis")),
                                         std::move(delikler), std::vector<Nokta_listesi>{}, std::vector<VarlikRef>{},
                                         Nokta{});
        p->adet = pj.at("adet").get<int>();
        if (pj.contains("oncelik")) p->oncelik = pj["oncelik"].get<int>();
        if (pj.contains("donme")) p->donme = pj["donme"].get<std::string>();
        if (pj.contains("ayna_izni")) p->ayna_izni = pj["ayna_izni"].get<bool>();
        if (pj.contains("ic_yasak")) p->ic_yasak = pj["ic_yasak"].get<bool>();
        if (pj.contains("grup")) p->grup = pj["grup"];
        if (pj.contains("liste_aci")) p->liste_aci = pj["liste_aci"].get<double>();
        if (pj.contains("taban_aci"))
            p->_taban_aci = std::array<double, 2>{pj["taban_aci"][0].get<double>(), pj["taban_aci"][1].get<double>()};
        is->parcalar.push_back(std::move(p));
    }
    return is;
}

Json kayit_json(const EnIyiKayit& k) {
    return Json{{"puan", Json(std::vector<double>(k.puan.begin(), k.puan.end()))},
                {"levhalar", levhalar_json(k.levhalar)},
                {"yerlesmeyen", k.yerlesmeyen},
                {"sira", k.sira},
                {"gen", genler_json(k.gen)},
                {"kisit_no", k.kisit_no ? Json(*k.kisit_no) : Json()},
                {"ulasilmayan", k.ulasilmayan}};
}

EnIyiKayit kayit_oku(const Json& j) {
    EnIyiKayit k;
    const auto p = j.at("puan").get<std::vector<double>>();
    for (std::size_t i = 0; i < k.puan.size() && i < p.size(); ++i) k.puan[i] = p[i];
    k.levhalar = levhalar_oku(j.at("levhalar"));
    k.yerlesmeyen = j.at("yerlesmeyen").get<std::vector<int>>();
    k.sira = j.at("sira").get<std::vector<int>>();
    k.gen = genler_oku(j.at("gen"));
    if (!j.at("kisit_no").is_null()) k.kisit_no = j["kisit_no"].get<int>();
    if (j.contains("ulasilmayan")) k.ulasilmayan = j["ulasilmayan"].get<std::vector<int>>();
    return k;
}

// ------------------------------------------------------------ the worker side

struct IsciDurumu {
    std::mutex kilit;
    std::condition_variable cv;
    std::deque<Json> gorevler;
    std::atomic<long long> calisan{-1};     // number of the running task
    std::atomic<std::atomic<bool>*> dur{nullptr};
    std::set<long long> durdurulan;         // stop requests for tasks not started yet
    bool bitti = false;
};

int isci_calis(int fd) {
    // Lower priority: the user interface keeps its share of the processor.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    if (errno == 0) (void)::setpriority(PRIO_PROCESS, 0, nice + 5);

    IsciDurumu d;
    std::thread okuyucu([&d, fd] {
        for (;;) {
            std::optional<Json> m = al(fd);
            std::lock_guard kilit(d.kilit);
            if (!m) {
                d.bitti = true;
                if (auto* f = d.dur.load()) f->store(true);
                d.cv.notify_all();
                return;
            }
            const std::string t = tur_of(*m);
            if (t == "dur") {
                const long long no = m->value("no", -1LL);
                if (no == d.calisan.load()) {
                    if (auto* f = d.dur.load()) f->store(true);
                } else {
                    d.durdurulan.insert(no);
                }
            } else {
                d.gorevler.push_back(std::move(*m));
                d.cv.notify_all();
            }
        }
    });

    std::string is_no;
    std::unique_ptr<Motor> motor;
    for (;;) {
        Json g;
        {
            std::unique_lock kilit(d.kilit);
            d.cv.wait(kilit, [&] { return d.bitti || !d.gorevler.empty(); });
            if (d.gorevler.empty()) break;
            g = std::move(d.gorevler.front());
            d.gorevler.pop_front();
        }
        const std::string t = tur_of(g);
        if (t == "isin") {
            if (!gonder(fd, Json{{"tur", "hazir"}, {"pid", static_cast<long long>(::getpid())}})) break;
            continue;
        }
        if (t != "gorev") continue;
        const long long no = g.value("no", -1LL);
        Json cevap;
        try {
            // The engine of this job number, built once per search.
            const std::string yeni_no = g.at("is_no").get<std::string>();
            if (!motor || yeni_no != is_no) {
                auto m = std::make_unique<Motor>(is_oku(g.at("is")));
                m->_isci_ici = true;
                if (const Json& is_j = g.at("is"); is_j.contains("aralik_paylari") && is_j["aralik_paylari"].is_array()) {
                    std::vector<double> paylar;
                    for (const Json& v : is_j["aralik_paylari"]) {
                        const auto d = as_number(v);
                        paylar.push_back(d ? *d : std::numeric_limits<double>::quiet_NaN());
                    }
                    m->disaridan_paylar = std::move(paylar);
                    if (const auto k = as_number(is_j.value("kenar_erimi", Json()))) m->disaridan_kenar_erimi = *k;
                    m->yenile();
                }
                motor = std::move(m);
                is_no = yeni_no;
            }
            Motor& m = *motor;
            const Json& oz = g.at("oz");
            m.secenek = oz.at("secenek");
            if (oz.contains("zorla_yon") && oz["zorla_yon"].is_string()) m._zorla_yon = oz["zorla_yon"].get<std::string>();
            else m._zorla_yon.reset();
            m._yeni_levha_izni = oz.value("yeni_levha_izni", true);
            if (oz.contains("deneme_siniri") && oz["deneme_siniri"].is_number_integer())
                m._deneme_siniri = oz["deneme_siniri"].get<int>();
            else
                m._deneme_siniri.reset();
            m.gerekirse_yenile();
            m.durdur = false;
            {
                std::lock_guard kilit(d.kilit);
                d.dur.store(&m.durdur);
                d.calisan.store(no);
                if (d.durdurulan.erase(no) || d.bitti) m.durdur = true;
            }
            Kalanlar kalanlar;
            for (const Json& e : g.at("kalanlar")) kalanlar[e.at(0).get<int>()] = e.at(1).get<int>();
            const std::vector<Levha> sabit = levhalar_oku(g.at("sabit"));
            const std::vector<Levha> sayim = levhalar_oku(g.at("sayim"));
            const double sure = g.at("sure").get<double>();
            const auto tohum = g.at("tohum").get<std::uint64_t>();
            const std::pair<int, int> dilim{g.at("dilim").at(0).get<int>(), g.at("dilim").at(1).get<int>()};
            std::optional<std::vector<Gocmen>> gocmenler;
            if (g.at("gocmenler").is_array()) {
                gocmenler.emplace();
                for (const Json& x : g["gocmenler"])
                    gocmenler->push_back({x.at(0).get<std::vector<int>>(), genler_oku(x.at(1)),
                                          x.at(2).is_null() ? std::optional<int>() : x.at(2).get<int>()});
            }
            std::optional<std::vector<int>> ss_no;
            if (g.at("ss_no").is_array()) ss_no = g["ss_no"].get<std::vector<int>>();
            const int ada = g.at("ada_no").get<int>();

            // Progress: "iyi" on a better best, "say" every fourth trial,
            // "oz" (the layout) at most every 0.3 s.
            std::optional<AramaPuani> son;
            std::optional<std::pair<AramaPuani, std::vector<Levha>>> bekleyen;
            double oz_zaman = 0.0;
            // The island's new bests come with their score through the
            // engine's hook; the progress call after the trial reports them.
            std::optional<AramaPuani> gercek;
            m.en_iyi_bildirimi = [&gercek](const AramaPuani& p, const std::vector<Levha>&) { gercek = p; };
            AramaIlerleme ilerleme = [&](int n, const std::vector<Levha>& levhalar, const std::vector<int>& ym) {
                if (gercek && (!son || *gercek < *son)) {
                    const AramaPuani p = *gercek;
                    son = p;
                    bekleyen = std::make_pair(p, levhalar);
                    gonder(fd, Json{{"tur", "iyi"}, {"no", no}, {"ada", ada}, {"n", n},
                                    {"puan", std::vector<double>(p.begin(), p.end())},
                                    {"levha", levhalar.size()}, {"yerlesmeyen", m._kopyalara_ac(ym).size()}});
                } else if (n % 4 == 0) {
                    gonder(fd, Json{{"tur", "say"}, {"no", no}, {"ada", ada}, {"n", n}});
                }
                if (bekleyen && simdi() - oz_zaman >= 0.3) {
                    auto [pb, lb] = std::move(*bekleyen);
                    bekleyen.reset();
                    oz_zaman = simdi();
                    gonder(fd, Json{{"tur", "oz"}, {"no", no}, {"ada", ada},
                                    {"puan", std::vector<double>(pb.begin(), pb.end())},
                                    {"levhalar", levhalar_json(lb)}});
                }
            };
            // The round's decodings end with its time, and never after the run's deadline.
            m._son_an = simdi() + sure + std::min(0.25, 0.03 * sure);
            if (g.contains("son_an") && g["son_an"].is_number()) m._son_an = std::min(*m._son_an, g["son_an"].get<double>());
            // The line that must bring the run's first complete layout.
            m._ilk_sonuc_bekleniyor = g.value("ilk_tam", false);
            AdaSonucu r;
            const Motor::BolgeSayimi bolge0 = m.bolge_sayimi();
            auto temizle = [&m] {
                m._son_an.reset();
                m._ilk_sonuc_bekleniyor = false;
                m.en_iyi_bildirimi = nullptr;
            };
            try {
                r = m._ara_ada(kalanlar, sabit, sure, ilerleme, sayim, tohum, dilim,
                               gocmenler ? &*gocmenler : nullptr, ss_no, 3);
            } catch (...) {
                temizle();
                throw;
            }
            temizle();
            Json enler = Json::array();
            for (const EnIyiKayit& k : r.en_iyi) enler.push_back(kayit_json(k));
            const Motor::BolgeSayimi bolge1 = m.bolge_sayimi();
            cevap = Json{{"tur", "sonuc"}, {"no", no}, {"enler", enler}, {"deneme", m.son_deneme.value_or(0)},
                         {"ss_no", r.ss_no},
                         {"bolge", {bolge1.isabet - bolge0.isabet, bolge1.iska - bolge0.iska,
                                    bolge1.hesaplanan - bolge0.hesaplanan, bolge1.onceden - bolge0.onceden}}};
        } catch (const std::exception& e) {
            cevap = Json{{"tur", "hata"}, {"no", no}, {"metin", hata_metni(e)}};
        }
        {
            std::lock_guard kilit(d.kilit);
            d.calisan.store(-1);
            d.dur.store(nullptr);
        }
        if (!gonder(fd, cevap)) break;
    }
    // The main process closed the socket or died: end without unwinding
    // the reader thread, which may still wait in recv.
    ::shutdown(fd, SHUT_RDWR);
    okuyucu.join();
    return 0;
}

// ------------------------------------------------------------ the pool

struct Isci {
    pid_t pid = -1;
    int fd = -1;
    bool canli = true;
};

struct Havuz {
    std::vector<Isci> isciler;
};

std::mutex g_havuz_kilit;
std::optional<Havuz> g_havuz;
std::atomic<bool> g_kapali{false};
std::string g_son_hata;
std::mutex g_ayar_kilit;
Json g_ayarlar = Json::object();
std::mutex g_ara_kilit;
std::atomic<bool> g_isci_destegi{false};
// Live workers' process ids, readable while a search holds the pool.
std::mutex g_pid_kilit;
std::vector<int> g_pidler;

void pid_ekle(pid_t p) {
    std::lock_guard k(g_pid_kilit);
    g_pidler.push_back(static_cast<int>(p));
}

void pid_cikar(pid_t p) {
    std::lock_guard k(g_pid_kilit);
    g_pidler.erase(std::remove(g_pidler.begin(), g_pidler.end(), static_cast<int>(p)), g_pidler.end());
}

// Ends a worker and collects its exit, so that no ended worker is left
// behind as a zombie.
void isci_bitir(Isci& i) {
    if (i.pid > 0) {
        pid_cikar(i.pid);
        ::kill(i.pid, SIGKILL);
        while (::waitpid(i.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        i.pid = -1;
    }
    if (i.fd >= 0) {
        ::close(i.fd);
        i.fd = -1;
    }
    i.canli = false;
}

void havuz_bitir(Havuz& h) {
    for (Isci& i : h.isciler) isci_bitir(i);
    h.isciler.clear();
}

// Starts one worker: /proc/self/exe with the worker argument, its end of
// a private socket pair as descriptor 3, nothing else inherited.
Isci isci_baslat() {
    int ciftler[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ciftler) != 0)
        throw ParalelHata(std::string("soket açılamadı: ") + std::strerror(errno));
    const pid_t ana = ::getpid();
    char arg0[] = "velmorak-isci";
    char arg1[64];
    std::snprintf(arg1, sizeof arg1, "%s", ISCI_ARGUMANI);
    char* argv[] = {arg0, arg1, nullptr};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ciftler[0]);
        ::close(ciftler[1]);
        throw ParalelHata(std::string("işçi başlatılamadı: ") + std::strerror(errno));
    }
    if (pid == 0) {
        // Only async-signal-safe calls until exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != ana) ::_exit(127);
        int fd = ciftler[1];
        if (fd == ISCI_FD) {
            ::fcntl(fd, F_SETFD, 0);
        } else if (::dup2(fd, ISCI_FD) < 0) {
            ::_exit(127);
        }
        ::close_range(ISCI_FD + 1, ~0U, 0);
        ::execv("/proc/self/exe", argv);
        ::_exit(127);
    }
    ::close(ciftler[1]);
    pid_ekle(pid);
    return Isci{pid, ciftler[0], true};
}

// A worker dies with the thread that started it (PR_SET_PDEATHSIG). All
// workers are started by this one thread, which lives as long as the
// program: the pool outlives the nesting runs' threads and still goes with
// the program.
class Baslatici {
public:
    static Baslatici& tek() {
        // Never destroyed: its thread waits on it until the program ends.
        static Baslatici* b = new Baslatici();
        return *b;
    }

    std::vector<Isci> baslat(int n) {
        std::unique_lock k(m_);
        cv_.wait(k, [&] { return istek_ == nullptr; });
        Istek is{n, {}, {}, false};
        istek_ = &is;
        cv_.notify_all();
        cv_.wait(k, [&] { return is.bitti; });
        istek_ = nullptr;
        cv_.notify_all();
        if (!is.hata.empty()) throw ParalelHata(is.hata);
        return std::move(is.isciler);
    }

private:
    struct Istek {
        int n;
        std::vector<Isci> isciler;
        std::string hata;
        bool bitti;
    };

    Baslatici() : t_([this] { calis(); }) { t_.detach(); }

    void calis() {
        std::unique_lock k(m_);
        for (;;) {
            cv_.wait(k, [&] { return istek_ != nullptr && !istek_->bitti; });
            Istek& is = *istek_;
            k.unlock();
            std::vector<Isci> v;
            std::string hata;
            try {
                for (int i = 0; i < is.n; ++i) v.push_back(isci_baslat());
            } catch (const std::exception& e) {
                hata = e.what();
                for (Isci& x : v) isci_bitir(x);
                v.clear();
            }
            k.lock();
            is.isciler = std::move(v);
            is.hata = std::move(hata);
            is.bitti = true;
            cv_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    Istek* istek_ = nullptr;
    std::thread t_;
};

int ayarli_isci_sayisi() {
    std::lock_guard kilit(g_ayar_kilit);
    return hizlandirici::isci_sayisi(g_ayarlar.value("isci_sayisi", Json()));
}

// Every worker of the pool answers once; with a limit in seconds a late
// answer is a failure. Other messages on the way (none are expected) are
// passed over.
void isindir(Havuz& h, std::optional<double> sinir) {
    for (Isci& i : h.isciler)
        if (!gonder(i.fd, Json{{"tur", "isin"}})) throw ParalelHata("işçi açılamadı");
    const double son = sinir ? simdi() + *sinir : 0.0;
    for (Isci& i : h.isciler) {
        for (;;) {
            pollfd p{i.fd, POLLIN, 0};
            const int kalan = sinir ? static_cast<int>(std::max(0.0, son - simdi()) * 1000) : -1;
            const int r = ::poll(&p, 1, kalan);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) throw ParalelHata("işçiler ısınmadı (zaman aşımı)");
            const auto m = al(i.fd);
            if (!m) throw ParalelHata("işçi açılamadı");
            if (tur_of(*m) == "hazir") break;
        }
    }
}

// The pool of n live workers, built or rebuilt as needed (en_az: a live
// pool of more serves too). Holds g_havuz_kilit.
Havuz& havuz_al(int n, bool en_az = false) {
    if (g_kapali) throw ParalelHata(g_son_hata.empty() ? "işçi süreçleri açılamıyor" : g_son_hata);
    if (g_havuz) {
        const int var = static_cast<int>(g_havuz->isciler.size());
        bool saglam = var == n || (en_az && var > n);
        for (Isci& i : g_havuz->isciler) {
            // A worker that ended on its own is collected here.
            if (i.canli && i.pid > 0 && ::waitpid(i.pid, nullptr, WNOHANG) == i.pid) {
                pid_cikar(i.pid);
                i.pid = -1;
                isci_bitir(i);
            }
            if (!i.canli) saglam = false;
        }
        if (saglam) return *g_havuz;
        havuz_bitir(*g_havuz);
        g_havuz.reset();
    }
    static const bool cikista = [] {
        std::atexit([] { kapat(); });
        return true;
    }();
    (void)cikista;
    try {
        Havuz h;
        h.isciler = Baslatici::tek().baslat(n);
        g_havuz = std::move(h);
        isindir(*g_havuz, ISINMA_SURESI);
        return *g_havuz;
    } catch (const std::exception& e) {
        g_son_hata = e.what();
        g_kapali = true;
        motor_gunlugu("paralel", GunlukSeviye::uyari, "Paralel yuva kapatıldı (işçiler açılamadı): " + g_son_hata);
        if (g_havuz) {
            havuz_bitir(*g_havuz);
            g_havuz.reset();
        }
        throw ParalelHata(g_son_hata);
    }
}

std::string yeni_is_no() {
    std::random_device r;
    std::mt19937_64 g((static_cast<std::uint64_t>(r()) << 32) ^ r() ^
                      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    char b[33];
    std::snprintf(b, sizeof b, "%016llx%016llx", static_cast<unsigned long long>(g()),
                  static_cast<unsigned long long>(g()));
    return b;
}

std::string bir_ondalik(double x) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", x);
    return b;
}

// A layout from a worker: the fixed sheets come back as the caller's
// records with the copies added.
std::vector<Levha> sabitleri_koy(std::vector<Levha> levhalar, const std::vector<Levha>& sabit) {
    for (std::size_t i = 0; i < sabit.size() && i < levhalar.size(); ++i) {
        Levha l = sabit[i].kopya();
        l.parcalar = std::move(levhalar[i].parcalar);
        levhalar[i] = std::move(l);
    }
    return levhalar;
}

AramaPuani puan_oku(const Json& m) {
    AramaPuani p{};
    const auto v = m.at("puan").get<std::vector<double>>();
    for (std::size_t i = 0; i < p.size() && i < v.size(); ++i) p[i] = v[i];
    return p;
}

// The coordinator. The pool lock is held for the whole search.
//
// The search time is cut into rounds; in every round each worker runs one
// island with a seed of its own for that round's share of the time. The
// first round deals the start orders out among the islands; every later
// round starts each island from migrants: the best kept record, one of the
// runners-up in turn, and the screening's candidates. After each round the
// islands' best records are merged into the kept list.
DizSonucu ara_kilitli(Motor& motor, const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar,
                      double sure_sn, const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim) {
    std::lock_guard havuz_kilit(g_havuz_kilit);
    // A search held to fewer islands than the pool has takes the first of
    // its workers; where no pool stands, one of as many as it takes.
    const int n_ayarli = ayarli_isci_sayisi();
    const int n_istenen = motor._ada_siniri ? std::max(1, std::min(n_ayarli, *motor._ada_siniri)) : n_ayarli;
    Havuz& havuz = havuz_al(n_istenen, n_istenen < n_ayarli);
    const int n = std::min(n_istenen, static_cast<int>(havuz.isciler.size()));

    const double baslama = simdi();
    const std::string is_no = yeni_is_no();
    Json is_json = is_ozeti(motor.is_);
    // An island's job holds neither the parts' techniques nor the sheets:
    // it keeps the gap that the compensation set anywhere in the job needs.
    if (const double g = motor.etkin_aralik(); std::isfinite(g))
        if (const auto eski = as_number(is_json["ayarlar"].value("parca_araligi", Json())); !eski || g > *eski)
            is_json["ayarlar"]["parca_araligi"] = g;
    // and each type the share of the gap its own compensation needs.
    is_json["aralik_paylari"] = motor.aralik_paylari_al();
    // and the edge its compensated paths keep.
    is_json["kenar_erimi"] = motor.kenar_erimi_al();
    Json oz{{"secenek", motor.secenek}, {"yeni_levha_izni", motor._yeni_levha_izni}};
    if (motor._zorla_yon) oz["zorla_yon"] = *motor._zorla_yon;
    if (motor._deneme_siniri) oz["deneme_siniri"] = *motor._deneme_siniri;
    Json kalan_json = Json::array();
    for (const auto& [t, a] : kalanlar) kalan_json.push_back(Json::array({t, a}));
    const Json sabit_json = levhalar_json(sabit_levhalar);
    const Json sayim_json = levhalar_json(sayim);
    const int n_tur = tur_sayisi(sure_sn);

    std::vector<EnIyiKayit> genel;
    std::optional<std::vector<int>> ss_no;
    long long toplam_deneme = 0;
    std::map<int, long long> ada_deneme;
    std::optional<std::tuple<AramaPuani, std::size_t, std::size_t>> en_iyi_bilgi;
    std::optional<AramaPuani> gosterilen;
    long long gorev_no = 0;

    // The raster screening on this thread, when it may run. Its failures
    // never end the search: the scanner is switched off with a log line.
    std::unique_ptr<raster::Tarayici> tarayici;
    auto tarama_kapat = [&](const std::exception& e) {
        motor_gunlugu("paralel", GunlukSeviye::bilgi, std::string("Ekran kartı taraması kapalı: ") + e.what());
        if (tarayici) tarayici->aktif = false;
    };
    if (_gpu_tarama_var()) {
        try {
            tarayici = std::make_unique<raster::Tarayici>(motor, kalanlar, sabit_levhalar, sayim);
        } catch (const std::exception& e) {
            tarama_kapat(e);
        }
    }

    // A preview is never shown twice for one score, nor for a result worse
    // than the best reported.
    auto oz_goster = [&](const AramaPuani& p, std::vector<Levha> levhalar) {
        if (!motor.levha_onizleme) return;
        if (gosterilen && !(p < *gosterilen)) return;
        if (en_iyi_bilgi && std::get<0>(*en_iyi_bilgi) < p) return;
        gosterilen = p;
        motor._onizle(sabitleri_koy(std::move(levhalar), sabit_levhalar));
    };
    auto bildir = [&]() {
        if (!ilerleme || !en_iyi_bilgi) return;
        long long deneme = toplam_deneme;
        for (const auto& [a, k] : ada_deneme) deneme += k;
        ilerleme(static_cast<int>(std::min<long long>(deneme, 1'000'000'000)),
                 std::vector<Levha>(std::get<1>(*en_iyi_bilgi), Levha(-1, 0.0, 0.0)),
                 std::vector<int>(std::get<2>(*en_iyi_bilgi), -1));
    };

    // Tasks in flight and the answers of finished ones, by task number.
    struct Gorev {
        int ada = 0;
        Isci* isci = nullptr;
        bool dur = false;  // asked to stop
    };
    std::map<long long, Gorev> aktif;
    std::map<long long, Json> cevaplar;
    // Any early way out (a failure) ends the workers still on a task.
    struct Bitirici {
        std::map<long long, Gorev>& aktif;
        ~Bitirici() {
            for (auto& [no, g] : aktif) isci_bitir(*g.isci);
        }
    } bitirici{aktif};

    auto gorev_gonder = [&](Isci& isci, int ada, double sure, std::uint64_t tohum, Json gocmen, bool ilk_tam) {
        const long long no = ++gorev_no;
        Json g{{"tur", "gorev"},
               {"no", no},
               {"is_no", is_no},
               {"is", is_json},
               {"oz", oz},
               {"kalanlar", kalan_json},
               {"sabit", sabit_json},
               {"sayim", sayim_json},
               {"sure", sure},
               {"tohum", tohum},
               {"dilim", Json::array({ada, n})},
               {"gocmenler", std::move(gocmen)},
               {"ss_no", ss_no ? Json(*ss_no) : Json()},
               {"ada_no", ada},
               {"ilk_tam", ilk_tam}};
        // The run's own deadline (one clock for all processes of the machine).
        if (motor._son_an) g["son_an"] = *motor._son_an;
        if (!isci.canli || !gonder(isci.fd, g)) {
            isci_bitir(isci);
            cevaplar[no] = Json{{"tur", "hata"}, {"metin", "işçiye ulaşılamadı"}};
        } else {
            aktif[no] = Gorev{ada, &isci, false};
        }
        return no;
    };

    // Waits for the round's tasks: progress, previews, stop requests, the
    // screening between looks at the workers. False on the round's time-out.
    // With erken, it returns as soon as that holds.
    double tur_sure = 0.0, tur_baslama = 0.0;
    auto bekle = [&](const std::function<bool()>& erken = nullptr) {
        while (!aktif.empty()) {
            if (erken && erken()) return true;
            if (simdi() - tur_baslama > tur_sure + TUR_PAYI) return false;
            if (motor.durdur)
                for (auto& [no, g] : aktif)
                    if (!g.dur) {
                        gonder(g.isci->fd, Json{{"tur", "dur"}, {"no", no}});
                        g.dur = true;
                    }
            std::vector<pollfd> pf;
            std::vector<long long> pf_no;
            for (const auto& [no, g] : aktif) {
                pf.push_back({g.isci->fd, POLLIN, 0});
                pf_no.push_back(no);
            }
            const bool tarama = tarayici && tarayici->aktif && !motor.durdur;
            const int r = ::poll(pf.data(), pf.size(), tarama ? 0 : 100);
            if (r < 0 && errno != EINTR) return false;
            bool degisti = false;
            for (std::size_t k = 0; r > 0 && k < pf.size(); ++k) {
                if (!(pf[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const long long no = pf_no[k];
                Gorev& g = aktif.at(no);
                const auto m = al(g.isci->fd);
                if (!m) {
                    // The worker died or broke its stream: its task failed.
                    isci_bitir(*g.isci);
                    cevaplar[no] = Json{{"tur", "hata"}, {"metin", "işçi süreci bitti"}};
                    aktif.erase(no);
                    continue;
                }
                const std::string tur = tur_of(*m);
                if (m->value("no", -1LL) != no) continue;  // a stale message
                if (tur == "sonuc" || tur == "hata") {
                    cevaplar[no] = *m;
                    aktif.erase(no);
                    motor._ilk_deneme_bekleniyor = false;
                } else if (tur == "iyi") {
                    motor._ilk_deneme_bekleniyor = false;
                    ada_deneme[g.ada] = m->value("n", 0LL);
                    const AramaPuani p = puan_oku(*m);
                    if (!en_iyi_bilgi || p < std::get<0>(*en_iyi_bilgi))
                        en_iyi_bilgi = {p, m->value("levha", std::size_t{0}), m->value("yerlesmeyen", std::size_t{0})};
                    degisti = true;
                } else if (tur == "say") {
                    motor._ilk_deneme_bekleniyor = false;
                    ada_deneme[g.ada] = m->value("n", 0LL);
                    degisti = true;
                } else if (tur == "oz") {
                    oz_goster(puan_oku(*m), levhalar_oku(m->at("levhalar")));
                }
            }
            if (degisti) bildir();
            if (tarama && r == 0) {
                try {
                    tarayici->adim(std::max(0.0, tur_sure - (simdi() - tur_baslama)));
                } catch (const std::exception& e) {
                    tarama_kapat(e);
                }
            }
        }
        return true;
    };

    if (n < 1) throw ParalelHata("işçi yok");
    for (int tur = 0; tur < n_tur; ++tur) {
        const double kalan = sure_sn - (simdi() - baslama);
        if (tur > 0 && kalan <= 0.3 && !genel.empty()) break;
        tur_sure = std::max(0.0, kalan) / (n_tur - tur);
        std::vector<long long> nolar;
        // A run still without a complete layout gets it from the first
        // decoding of island 0 in the first round, which is not cut at
        // the deadline (as the single island's first decoding); the
        // other islands' decodings end there as every other does. Until
        // that layout is there the other islands do not start: island 0
        // computes its no-fit regions on every processor, and islands
        // beside it would only slow it down with first decodings that the
        // deadline cuts short.
        const bool ilk_once = tur == 0 && motor._ilk_sonuc_bekleniyor && n > 1;
        tur_baslama = simdi();
        ada_deneme.clear();
        for (int ada = 0; ada < n; ++ada) {
            double sure = tur_sure;
            if (ilk_once && ada == 1) {
                const long long ilk_no = nolar.front();
                if (!bekle([&] { return ada_deneme.count(0) > 0 || !aktif.count(ilk_no) || motor.durdur; })) break;
                sure = tur_sure - (simdi() - tur_baslama);
                if (sure < 0.1 || motor.durdur) break;
            }
            Json gocmen;  // none: the island's share of the start orders
            if (tur > 0 && !genel.empty()) {
                gocmen = Json::array();
                auto ekle = [&](const Gocmen& g) {
                    gocmen.push_back(Json::array({g.sira, genler_json(g.gen), g.kisit_no ? Json(*g.kisit_no) : Json()}));
                };
                for (const Gocmen& g : tur_gocmenleri(genel, ada)) ekle(g);
                if (tarayici) {
                    try {
                        for (const Gocmen& g : tarayici->adaylar(ada, n)) ekle(g);
                    } catch (const std::exception& e) {
                        tarama_kapat(e);
                    }
                }
            }
            nolar.push_back(gorev_gonder(havuz.isciler[static_cast<std::size_t>(ada)], ada, sure,
                                         ada_tohumu(ada, tur), std::move(gocmen),
                                         tur == 0 && ada == 0 && motor._ilk_sonuc_bekleniyor));
            if (!ilk_once) tur_baslama = simdi();
        }
        if (!bekle()) {
            // Overdue: the islands are stopped, the pool is shut.
            for (auto& [no, g] : aktif)
                if (g.isci->canli) gonder(g.isci->fd, Json{{"tur", "dur"}, {"no", no}});
            aktif.clear();
            for (Isci& i : havuz.isciler) isci_bitir(i);
            if (genel.empty()) throw ParalelHata("işçiler cevap vermiyor (zaman aşımı)");
            motor_gunlugu("paralel", GunlukSeviye::uyari,
                          "Paralel tur zaman aşımı — o ana kadarki en iyi sonuç kullanılıyor.");
            break;
        }
        // The round's results: one failed task fails them all.
        std::optional<std::string> hata;
        for (long long no : nolar) {
            const Json& s = cevaplar[no];
            if (tur_of(s) != "sonuc") {
                hata = s.value("metin", std::string("işçi hatası"));
                break;
            }
        }
        if (hata) {
            if (genel.empty()) throw ParalelHata("işçi hatası: " + *hata);
            motor_gunlugu("paralel", GunlukSeviye::uyari, "Paralel tur hatası (önceki en iyi kullanılıyor): " + *hata);
            break;
        }
        std::vector<EnIyiKayit> yeni;
        for (long long no : nolar) {
            const Json& s = cevaplar[no];
            toplam_deneme += s.value("deneme", 0LL);
            if (s.contains("bolge") && s["bolge"].is_array() && s["bolge"].size() == 4) {
                const std::vector<std::size_t> b = s["bolge"].get<std::vector<std::size_t>>();
                motor._eski_bolge_sayimi.isabet += b[0];
                motor._eski_bolge_sayimi.iska += b[1];
                motor._eski_bolge_sayimi.hesaplanan += b[2];
                motor._eski_bolge_sayimi.onceden += b[3];
            }
            if (!ss_no && s.contains("ss_no") && s["ss_no"].is_array()) ss_no = s["ss_no"].get<std::vector<int>>();
            for (const Json& k : s.at("enler")) yeni.push_back(kayit_oku(k));
        }
        ada_deneme.clear();
        genel = kayitlari_birlestir(std::move(genel), std::move(yeni), n);
        if (!genel.empty()) {
            if (!en_iyi_bilgi || !(std::get<0>(*en_iyi_bilgi) < genel[0].puan))
                en_iyi_bilgi = {genel[0].puan, genel[0].levhalar.size(),
                                motor._kopyalara_ac(genel[0].yerlesmeyen).size()};
            oz_goster(genel[0].puan, genel[0].levhalar);
        }
        if (tarayici) {
            try {
                tarayici->kalibre(genel, toplam_deneme, simdi() - baslama, n);
            } catch (const std::exception& e) {
                tarama_kapat(e);
            }
        }
        bildir();
        if (motor.durdur) break;
    }

    motor.son_deneme = static_cast<int>(std::min<long long>(toplam_deneme, 1'000'000'000));
    std::string tarama_ozeti;
    if (tarayici) {
        try {
            tarama_ozeti = " + " + tarayici->ozet();
        } catch (const std::exception& e) {
            tarama_kapat(e);
        }
    }
    const bool en = motor.dil_ingilizce && motor.dil_ingilizce();
    motor.paralel_bilgi = std::to_string(n) + (en ? " cores" : " çekirdek") + tarama_ozeti + ", " +
                          std::to_string(toplam_deneme) + (en ? " exact trials, " : " kesin deneme, ") +
                          bir_ondalik(simdi() - baslama) + (en ? " s" : " sn");
    if (genel.empty()) throw ParalelHata("sonuç yok");

    DizSonucu s;
    s.levhalar = sabitleri_koy(std::move(genel[0].levhalar), sabit_levhalar);
    s.yerlesmeyen = std::move(genel[0].yerlesmeyen);
    motor._arama_ulasilmayan = std::move(genel[0].ulasilmayan);
    motor_detay::eksikleri_tamamla(kalanlar, sabit_levhalar, s);
    // The islands' first decodings were not cut: the run has its layout.
    if (!motor.durdur) motor._ilk_sonuc_bekleniyor = false;
    return s;
}

}  // namespace

int tur_sayisi(double sure_sn) { return sure_sn < 6 ? 1 : std::min(4, static_cast<int>(sure_sn / 3)); }

std::uint64_t ada_tohumu(int ada, int tur) { return static_cast<std::uint64_t>(7 + 1009 * ada + 31 * tur); }

std::vector<Gocmen> tur_gocmenleri(const std::vector<EnIyiKayit>& genel, int ada) {
    std::vector<Gocmen> g;
    auto ekle = [&](const EnIyiKayit& e) { g.push_back({e.sira, e.gen, e.kisit_no}); };
    if (genel.empty()) return g;
    ekle(genel[0]);
    if (genel.size() > 1) ekle(genel[1 + static_cast<std::size_t>(ada) % (genel.size() - 1)]);
    return g;
}

std::vector<EnIyiKayit> kayitlari_birlestir(std::vector<EnIyiKayit> genel, std::vector<EnIyiKayit> yeni, int n_isci) {
    for (EnIyiKayit& k : yeni) genel.push_back(std::move(k));
    std::stable_sort(genel.begin(), genel.end(),
                     [](const EnIyiKayit& a, const EnIyiKayit& b) { return a.puan < b.puan; });
    std::set<std::tuple<std::vector<int>, std::vector<std::optional<double>>, std::optional<int>>> gorulen;
    const std::size_t sinir = static_cast<std::size_t>(std::max(6, 2 * n_isci));
    std::vector<EnIyiKayit> kalan;
    for (EnIyiKayit& k : genel) {
        if (kalan.size() >= sinir) break;
        if (!gorulen.insert({k.sira, k.gen, k.kisit_no}).second) continue;
        kalan.push_back(std::move(k));
    }
    return kalan;
}


std::optional<int> isci_girisi(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], ISCI_ARGUMANI) != 0) {
        // This program can serve as a worker: only such a program starts workers.
        g_isci_destegi = true;
        return std::nullopt;
    }
    // The socket must be ours: descriptor 3, a socket.
    int tip = 0;
    socklen_t n = sizeof tip;
    if (::getsockopt(ISCI_FD, SOL_SOCKET, SO_TYPE, &tip, &n) != 0 || tip != SOCK_STREAM) return 2;
    ::fcntl(ISCI_FD, F_SETFD, FD_CLOEXEC);
    return isci_calis(ISCI_FD);
}

void ayarla(const std::string& ad, const Json& deger) {
    std::lock_guard kilit(g_ayar_kilit);
    g_ayarlar[ad] = deger;
}

bool _gpu_tarama_var() {
    {
        std::lock_guard kilit(g_ayar_kilit);
        const auto it = g_ayarlar.find("gpu_tarama");
        if (it != g_ayarlar.end() && it->is_boolean() && !it->get<bool>()) return false;
    }
    const char* e = std::getenv("DAXTERO_RASTER_CPU");
    if (e && std::string(e) == "1") return true;
    try {
        return hizlandirici::sec().gpu();
    } catch (...) {
        return false;
    }
}

bool kullanilabilir() {
    // A program whose main does not hand worker starts over would run its
    // whole self again as a "worker".
    if (!g_isci_destegi || g_kapali) return false;
    return ayarli_isci_sayisi() >= 2 || _gpu_tarama_var();
}

void isit() {
    std::thread([] {
        try {
            std::size_t n = 0;
            {
                std::lock_guard kilit(g_havuz_kilit);
                Havuz& h = havuz_al(ayarli_isci_sayisi());
                // A second pass: every worker has loaded what its first task needs.
                isindir(h, std::nullopt);
                n = h.isciler.size();
            }
            motor_gunlugu("paralel", GunlukSeviye::bilgi,
                          "Paralel yuva hazır: " + std::to_string(n) + " işçi, " + hizlandirici::bilgi());
        } catch (const std::exception& e) {
            motor_gunlugu("paralel", GunlukSeviye::bilgi, std::string("Paralel yuva hazırlanamadı: ") + e.what());
        }
    }).detach();
}

void kapat() {
    std::lock_guard kilit(g_havuz_kilit);
    if (g_havuz) {
        havuz_bitir(*g_havuz);
        g_havuz.reset();
    }
}

DizSonucu ara(Motor& motor, const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
              const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim) {
    if (!g_isci_destegi) throw ParalelHata("bu program işçi süreci olarak çalışamıyor");
    std::unique_lock kilit(g_ara_kilit, std::try_to_lock);
    if (!kilit.owns_lock()) throw ParalelHata("başka bir yerleşim çok çekirdekli aramayı kullanıyor");
    return ara_kilitli(motor, kalanlar, sabit_levhalar, sure_sn, ilerleme, sayim);
}

std::vector<int> isci_kimlikleri() {
    std::lock_guard kilit(g_pid_kilit);
    return g_pidler;
}

}  // namespace velmorak::paralel
