#include "nest_window/cakisma_denetimi.h"

#include <map>
#include <utility>

#include "core/arka_is.h"
#include "engine/nest_motor_sekil.h"
#include "engine/ortak_kenar_blok.h"

namespace velmorak::nest {

bool arka_denetim_gerekir(const Is& is, const Levha& levha) {
    std::map<int, std::size_t> turler;
    for (const Yerlesim& y : levha.parcalar) {
        if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is.parcalar.size() || turler.contains(y.tur)) continue;
        const Parca* p = is.parcalar[static_cast<std::size_t>(y.tur)].get();
        turler.emplace(y.tur, p ? TemelDeposu::nokta_sayisi({p->dis, p->delikler}) : 0);
    }
    std::size_t toplam = 0;
    for (const auto& [t, n] : turler) {
        if (n > ARKA_DENETIM_TUR_NOKTASI) return true;
        toplam += n;
    }
    return toplam > ARKA_DENETIM_TOPLAM_NOKTA;
}

std::string denetim_anahtari(const Is& is, const Motor* motor) {
    Json a = Json::array();
    a.push_back(motor ? motor->yenileme_sayisi : std::uint64_t{0});
    // The kerf too: with compensation on it widens the gap copies keep.
    for (const char* k : {"parca_araligi", "kenar_payi", "kerf_aktif", "kerf", "kerf_dis", "kerf_ic", "kerf_parametreden"})
        a.push_back(is.ayarlar.is_object() && is.ayarlar.contains(k) ? is.ayarlar[k] : Json());
    a.push_back(is.katman_parametreleri.is_object() && is.katman_parametreleri.contains("kesim")
                    ? is.katman_parametreleri["kesim"]
                    : Json());
    // The gap compensation set anywhere needs (a part's page, a sheet, a copy).
    a.push_back(telafi_erimi(is));
    // and each type's share of it.
    try {
        const auto g = as_number(is.ayarlar.is_object() ? is.ayarlar.value("parca_araligi", Json()) : Json());
        a.push_back(aralik_paylari(is, g ? *g : 0.0));
    } catch (const std::exception&) {
        a.push_back(Json());  // a kerf that is no number: the engine says so
    }
    a.push_back(is.parcalar.size());
    for (const Stok& s : is.stoklar) a.push_back(s.sozluk());
    return a.dump();
}

struct CakismaDenetcisi::Ortak {
    std::mutex m;
    std::condition_variable cv;
    bool calisiyor = false;
    std::optional<Sonuc> sonuc;
    // The worker's engine and its key, between checks.
    std::shared_ptr<Motor> motor;
    std::string anahtar;
};

CakismaDenetcisi::CakismaDenetcisi() : o_(std::make_shared<Ortak>()) {}

CakismaDenetcisi::~CakismaDenetcisi() = default;

bool CakismaDenetcisi::baslat(std::uint64_t no, const Is& is, const std::string& anahtar, const Levha& levha,
                              std::optional<std::set<int>> kontrol) {
    return _baslat(is, anahtar, true, [no, levha, kontrol = std::move(kontrol)](Motor& motor) {
        Sonuc s;
        s.no = no;
        try {
            s.cakisanlar = motor.cakisanlar(levha, kontrol);
        } catch (const std::exception& e) {
            s.hata = e.what();
        }
        return std::optional<Sonuc>(std::move(s));
    });
}

bool CakismaDenetcisi::calistir(const Is& is_, const std::string& anahtar, std::function<void(Motor&)> is) {
    return _baslat(is_, anahtar, false, [is = std::move(is)](Motor& motor) {
        is(motor);
        return std::optional<Sonuc>();
    });
}

bool CakismaDenetcisi::_baslat(const Is& is, const std::string& anahtar, bool yanitli,
                               std::function<std::optional<Sonuc>(Motor&)> calis) {
    std::shared_ptr<Motor> motor;
    {
        std::lock_guard<std::mutex> k(o_->m);
        if (o_->calisiyor) return false;
        // A run without an answer leaves the last check's answer for `al`.
        if (yanitli) o_->sonuc.reset();
        if (o_->motor && o_->anahtar == anahtar) motor = std::move(o_->motor);
        o_->motor.reset();
    }
    // The private copy is made here, on the window's thread, which alone
    // touches the job.
    if (!motor) motor = std::make_shared<Motor>(is);
    {
        std::lock_guard<std::mutex> k(o_->m);
        o_->calisiyor = true;
    }
    auto o = o_;
    try {
        arka::baslat([o, anahtar, motor = std::move(motor), calis = std::move(calis)]() mutable {
            std::optional<Sonuc> s;
            try {
                s = calis(*motor);
            } catch (...) {
                // what `calis` does not answer itself is dropped with it
            }
            {
                // Kept for the next check; without a window left it goes
                // with this thread's last hold on the shared state.
                std::lock_guard<std::mutex> k(o->m);
                if (s) o->sonuc = std::move(s);
                o->calisiyor = false;
                o->motor = std::move(motor);
                o->anahtar = anahtar;
            }
            o->cv.notify_all();
        });
    } catch (...) {
        std::lock_guard<std::mutex> k(o_->m);
        o_->calisiyor = false;
        throw;
    }
    return true;
}

bool CakismaDenetcisi::calisiyor() const {
    std::lock_guard<std::mutex> k(o_->m);
    return o_->calisiyor;
}

std::optional<CakismaDenetcisi::Sonuc> CakismaDenetcisi::al(std::chrono::milliseconds sure) {
    std::unique_lock<std::mutex> k(o_->m);
    if (sure.count() > 0) o_->cv.wait_for(k, sure, [&] { return !o_->calisiyor; });
    if (o_->calisiyor || !o_->sonuc) return std::nullopt;
    std::optional<Sonuc> s = std::move(o_->sonuc);
    o_->sonuc.reset();
    return s;
}

}  // namespace velmorak::nest
