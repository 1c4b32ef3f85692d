// Every sample drawing against the figures of an independent reader
// (reference.json): how it reads, entity counts before and after block
// expansion, flattened length, bounding box and closed/open path counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "dxf/dxf.h"
#include "dxf/ozet.h"
#include "ortak/veri.h"

using namespace velmorak;
using namespace velmorak::dxf;
namespace fs = std::filesystem;

namespace {

fs::path ornek_klasoru() { return velmorak::test::dxf_ornekleri(); }

// Where the reference reader is wrong, the figures cannot agree:
// - unclamped knot vectors (-2, -2, -1, 0, ..., 9, 9) are evaluated by the
//   reference as if clamped, and its curve leaves the convex hull of the
//   control points (y up to 316 for control points within 10..90); we
//   evaluate the B-spline on its proper domain;
// - the rational closed SPLINEs of arcs-as-splines have 12 knots for 9
//   control points of degree 2, which fits; the reference refuses them.
const std::map<std::string, std::string> BILINEN_FARKLAR = {
    {"skd__entities.dxf", "SPLINE"},
    {"skd__supported_entities.dxf", "SPLINE"},
    {"dxp__arcs-as-splines.dxf", "SPLINE"},
};

using Sayilar = std::map<std::string, long long>;

Sayilar sayilar(const std::vector<std::pair<std::string, long long>>& v) {
    return {v.begin(), v.end()};
}

}  // namespace

TEST(DxfOrnekler, BagimsizOkuyucuylaUyusur) {
    fs::path klasor = ornek_klasoru();
    std::ifstream f(klasor / "reference.json");
    ASSERT_TRUE(f) << "reference.json yok: " << klasor;
    nlohmann::json ref = nlohmann::json::parse(f);
    int dosya = 0;
    for (auto& [ad, r] : ref.items()) {
        if (ad == "_meta") continue;
        SCOPED_TRACE(ad);
        ++dosya;
        Belge b;
        bool kurtarildi = false;
        try {
            b = oku(klasor / ad);
        } catch (const YapiHatasi&) {
            kurtarildi = true;
            try {
                b = kurtararak_oku(klasor / ad).belge;
            } catch (const YapiHatasi& h) {
                // Only a file the reference could not read either may fail here.
                EXPECT_EQ(r["read"], "failed") << h.what();
                continue;
            }
        }
        if (r["read"] == "failed") continue;  // no figures; reading it without a crash is enough
        EXPECT_EQ(kurtarildi, r["read"] == "recover") << ad << ": okuma biçimi";
        Ozet o = ozet_cikar(b, 0.05);
        EXPECT_EQ(sayilar(o.sayilar), r["modelspace_counts"].get<Sayilar>())
            << ad << ": model alanı sayıları";
        EXPECT_EQ(sayilar(o.acilmis_sayilar), r["expanded_counts"].get<Sayilar>())
            << ad << ": açılmış sayılar";

        auto fark = BILINEN_FARKLAR.find(ad);
        std::set<std::string> atla;
        if (fark != BILINEN_FARKLAR.end()) atla.insert(fark->second);
        for (auto& [tur, beklenen] : r["length_by_type"].items()) {
            if (atla.count(tur)) continue;
            double l = o.uzunluk_turlere.count(tur) ? o.uzunluk_turlere.at(tur) : 0.0;
            double e = beklenen.get<double>();
            EXPECT_NEAR(l, e, 0.005 * e + 1e-9) << ad << ": " << tur << " uzunluğu";
        }
        for (auto& [tur, l] : o.uzunluk_turlere) {
            if (!atla.count(tur) && !r["length_by_type"].contains(tur)) {
                EXPECT_NEAR(l, 0.0, 1e-9) << ad << ": " << tur << " uzunluğu (referansta yok)";
            }
        }
        if (!atla.empty()) continue;
        EXPECT_NEAR(o.uzunluk, r["length_total"].get<double>(), 0.005 * r["length_total"].get<double>() + 1e-9)
            << ad << ": toplam uzunluk";
        EXPECT_EQ(o.kapali, r["paths"]["closed"].get<long long>()) << ad << ": kapalı yol sayısı";
        EXPECT_EQ(o.acik, r["paths"]["open"].get<long long>()) << ad << ": açık yol sayısı";
        if (r["bbox"].is_null()) {
            EXPECT_FALSE(o.kutu_var) << ad << ": kutu";
            continue;
        }
        ASSERT_TRUE(o.kutu_var) << ad << ": kutu";
        auto mn = r["bbox"]["min"], mx = r["bbox"]["max"];
        double boy = std::max(mx[0].get<double>() - mn[0].get<double>(), mx[1].get<double>() - mn[1].get<double>());
        double tol = 0.05 + 0.0005 * boy;
        const char* ad_k[] = {"x0", "y0", "x1", "y1"};
        double biz[] = {o.kutu_min.x, o.kutu_min.y, o.kutu_max.x, o.kutu_max.y};
        double onlar[] = {mn[0].get<double>(), mn[1].get<double>(), mx[0].get<double>(), mx[1].get<double>()};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(biz[i], onlar[i], tol) << ad << ": kutu " << ad_k[i];
    }
    EXPECT_GE(dosya, 40);
}

// The same drawing saved as R2000 binary and as R2013 binary.
TEST(DxfOrnekler, IkiliSurumlerAyniSonucuVerir) {
    fs::path k = ornek_klasoru();
    Ozet a = ozet_cikar(oku(k / "acs__sample_AC1015_binary.dxf"));
    Ozet b = ozet_cikar(oku(k / "acs__sample_AC1027_binary.dxf"));
    EXPECT_EQ(a.sayilar, b.sayilar);
    EXPECT_NEAR(a.uzunluk, b.uzunluk, 1e-6 * a.uzunluk);
}
