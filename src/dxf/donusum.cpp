// Transforming entities by a matrix keeping their kind, block expansion into
// virtual entities, detached copies and the extrusion normalisation.
#include <cmath>

#include "dxf/dxf.h"
#include "dxf/ic.h"

namespace velmorak::dxf {

namespace {

constexpr double DERECE = 180.0 / PI;

bool esit(double a, double b, double bagil = 1e-9) {
    return std::fabs(a - b) <= bagil * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// The image of a plane entity's OCS under m: new OCS, the factor of a
// uniform in-plane scale (0 when not uniform), and the angle by which the
// OCS x axis turned inside the new plane.
struct DuzlemDonusumu {
    Vec3 eks;       // new extrusion
    double olcek;   // uniform factor, 0 if not a similarity within the plane
    double aci;     // radians
    Vec3 ux, uy;    // images of the old OCS axes
};

DuzlemDonusumu duzlem(const Vec3& ekstruzyon, const Matris44& m) {
    Ocs eski(ekstruzyon);
    DuzlemDonusumu d;
    d.ux = m.yon(eski.ux);
    d.uy = m.yon(eski.uy);
    Vec3 n = capraz(d.ux, d.uy);
    double ln = uzunluk(n);
    d.eks = ln > 0 ? n * (1.0 / ln) : Vec3{0, 0, 1};
    // Snap to exact axes so that a mirrored entity gets exactly (0, 0, -1) or (0, 0, 1).
    if (std::fabs(d.eks.x) < 1e-12 && std::fabs(d.eks.y) < 1e-12) d.eks = {0, 0, d.eks.z > 0 ? 1.0 : -1.0};
    double lx = uzunluk(d.ux), ly = uzunluk(d.uy);
    bool dik = std::fabs(nokta_carpim(d.ux, d.uy)) <= 1e-9 * std::max(1e-300, lx * ly);
    d.olcek = (dik && esit(lx, ly) && lx > 0) ? lx : 0;
    Ocs yeni(d.eks);
    d.aci = std::atan2(nokta_carpim(d.ux, yeni.uy), nokta_carpim(d.ux, yeni.ux));
    return d;
}

// OCS point of the old plane -> OCS point of the new plane.
Vec3 ocs_nokta(const Vec3& p, const Vec3& eski_eks, const Vec3& yeni_eks, const Matris44& m) {
    return Ocs(yeni_eks).nesneye(m.nokta(Ocs(eski_eks).dunyaya(p)));
}

double aci_duzelt(double derece) {
    double a = std::fmod(derece, 360.0);
    if (a < 0) a += 360;
    if (a >= 360) a -= 360;
    return a;
}

// Conjugate semi-diameters u, v (P(t) = c + u cos t + v sin t) into the
// principal axes: major axis, ratio and the parameter shift.
void elips_eksenleri(const Vec3& u, const Vec3& v, Vec3& ana, double& oran, double& kayma) {
    double t0 = 0.5 * std::atan2(2 * nokta_carpim(u, v), nokta_carpim(u, u) - nokta_carpim(v, v));
    Vec3 a = u * std::cos(t0) + v * std::sin(t0);
    Vec3 b = u * -std::sin(t0) + v * std::cos(t0);
    if (uzunluk(b) > uzunluk(a)) {
        Vec3 t = a;
        a = b;
        b = t * -1.0;
        t0 += PI / 2;
    }
    ana = a;
    oran = uzunluk(a) > 0 ? uzunluk(b) / uzunluk(a) : 1;
    if (oran > 1) oran = 1;
    kayma = t0;
}

// The parameter range of an ellipse whose axes turned by `kayma`. A full
// ellipse keeps 0 and 2π: any start traces the same curve, and a start of
// -1e-33 from a rounding turn reads to some readers as an empty arc.
void parametre_kaydir(Varlik& v, double bas, double son, double kayma) {
    if (esit(son - bas, TAM_TUR)) {
        v.bas_param = 0;
        v.son_param = TAM_TUR;
        return;
    }
    v.bas_param = bas - kayma;
    v.son_param = son - kayma;
}

void metin_donustur(Varlik& v, const Matris44& m, const DuzlemDonusumu& d) {
    Vec3 yeni = d.eks;
    if (v.tur == "MTEXT") v.p1 = m.nokta(v.p1);  // a world point
    else v.p1 = ocs_nokta(v.p1, v.ekstruzyon, yeni, m);
    if (v.tur == "MTEXT") {
        if (v.p2_var) v.p2 = m.yon(v.p2);  // MTEXT direction is a world vector
    } else if (v.p2_var) {
        v.p2 = ocs_nokta(v.p2, v.ekstruzyon, yeni, m);
    }
    v.metin_yuksekligi *= d.olcek;
    if (v.tur == "MTEXT") v.genislik_carpani *= d.olcek;  // reference column width
    v.donme = aci_duzelt(v.donme + d.aci * DERECE);
    v.ekstruzyon = yeni;
    v.ekstruzyon_var = true;
}

// Kind-keeping transform; returns false when the entity cannot keep its kind
// under m (nothing changed then).
bool tur_koruyarak(Varlik& v, const Matris44& m, bool elipse_izin = true) {
    const std::string& t = v.tur;
    if (t == "LINE" || t == "POINT") {
        v.p1 = m.nokta(v.p1);
        if (t == "LINE") v.p2 = m.nokta(v.p2);
        if (v.ekstruzyon_var) v.ekstruzyon = birimle(m.yon(v.ekstruzyon));
        return true;
    }
    if (t == "CIRCLE" || t == "ARC") {
        DuzlemDonusumu d = duzlem(v.ekstruzyon, m);
        if (d.olcek > 0) {
            v.p1 = ocs_nokta(v.p1, v.ekstruzyon, d.eks, m);
            v.yaricap *= d.olcek;
            if (t == "ARC") {
                v.bas_aci = aci_duzelt(v.bas_aci + d.aci * DERECE);
                v.son_aci = aci_duzelt(v.son_aci + d.aci * DERECE);
            }
            v.ekstruzyon = d.eks;
            v.ekstruzyon_var = true;
            return true;
        }
        // Non-uniform scaling: an ellipse.
        if (!elipse_izin) return false;
        Vec3 c = m.nokta(Ocs(v.ekstruzyon).dunyaya(v.p1));
        Vec3 ana;
        double oran, kayma;
        elips_eksenleri(d.ux * v.yaricap, d.uy * v.yaricap, ana, oran, kayma);
        if (!(uzunluk(ana) > 0)) return false;
        double s = 0, e = TAM_TUR;
        if (t == "ARC") {
            s = v.bas_aci / DERECE;
            e = v.son_aci / DERECE;
            if (e <= s) e += TAM_TUR * std::ceil((s - e) / TAM_TUR + 1e-15);
            if (e == s) e = s + TAM_TUR;
        }
        v.tur = "ELLIPSE";
        v.p1 = c;
        v.p2 = ana;
        v.oran = oran;
        parametre_kaydir(v, s, e, kayma);
        v.ekstruzyon = d.eks;
        v.ekstruzyon_var = true;
        v.yaricap = 0;
        return true;
    }
    if (t == "ELLIPSE") {
        Vec3 n = birimle(v.ekstruzyon);
        if (uzunluk(n) == 0) n = {0, 0, 1};
        Vec3 u = m.yon(v.p2), w = m.yon(capraz(n, v.p2) * v.oran);
        Vec3 yn = birimle(capraz(u, w));
        if (uzunluk(yn) == 0) return false;
        Vec3 ana;
        double oran, kayma;
        elips_eksenleri(u, w, ana, oran, kayma);
        v.p1 = m.nokta(v.p1);
        v.p2 = ana;
        v.oran = oran;
        parametre_kaydir(v, v.bas_param, v.son_param, kayma);
        if (std::fabs(yn.x) < 1e-12 && std::fabs(yn.y) < 1e-12) yn = {0, 0, yn.z > 0 ? 1.0 : -1.0};
        v.ekstruzyon = yn;
        v.ekstruzyon_var = true;
        return true;
    }
    if (t == "LWPOLYLINE" || (t == "POLYLINE" && !(v.bayraklar & (8 | 16 | 64)))) {
        DuzlemDonusumu d = duzlem(v.ekstruzyon, m);
        bool egri = false;
        for (const auto& k : v.lw_koseler) egri |= k.bulge != 0 || k.bas_genislik != 0 || k.son_genislik != 0;
        for (const auto& k : v.koseler) egri |= k.bulge != 0;
        if (d.olcek == 0 && (egri || v.sabit_genislik != 0)) return false;
        if (uzunluk(capraz(d.ux, d.uy)) == 0) return false;
        double z = 0;
        for (auto& k : v.lw_koseler) {
            Vec3 p = ocs_nokta({k.x, k.y, v.yukseklik}, v.ekstruzyon, d.eks, m);
            k.x = p.x;
            k.y = p.y;
            z = p.z;
            if (d.olcek > 0) {
                k.bas_genislik *= d.olcek;
                k.son_genislik *= d.olcek;
            }
        }
        for (auto& k : v.koseler) {
            Vec3 p = ocs_nokta({k.p.x, k.p.y, v.yukseklik}, v.ekstruzyon, d.eks, m);
            k.p = {p.x, p.y, p.z};
            z = p.z;
        }
        if (!v.lw_koseler.empty() || !v.koseler.empty()) v.yukseklik = z;
        v.p1 = {0, 0, v.yukseklik};
        if (d.olcek > 0) v.sabit_genislik *= d.olcek;
        v.ekstruzyon = d.eks;
        v.ekstruzyon_var = true;
        return true;
    }
    if (t == "POLYLINE") {  // 3D polyline, polyface and mesh: world vertices
        for (auto& k : v.koseler) k.p = m.nokta(k.p);
        return true;
    }
    if (t == "SPLINE") {
        for (auto& p : v.spline.kontrol) p = m.nokta(p);
        for (auto& p : v.spline.uydurma) p = m.nokta(p);
        if (v.spline.bas_teget) v.spline.bas_teget = m.yon(*v.spline.bas_teget);
        if (v.spline.son_teget) v.spline.son_teget = m.yon(*v.spline.son_teget);
        if (v.ekstruzyon_var) {
            DuzlemDonusumu d = duzlem(v.ekstruzyon, m);
            v.ekstruzyon = d.eks;
        }
        return true;
    }
    if (t == "SOLID" || t == "TRACE") {
        DuzlemDonusumu d = duzlem(v.ekstruzyon, m);
        if (uzunluk(capraz(d.ux, d.uy)) == 0) return false;
        v.p1 = ocs_nokta(v.p1, v.ekstruzyon, d.eks, m);
        v.p2 = ocs_nokta(v.p2, v.ekstruzyon, d.eks, m);
        v.p3 = ocs_nokta(v.p3, v.ekstruzyon, d.eks, m);
        if (v.p4_var) v.p4 = ocs_nokta(v.p4, v.ekstruzyon, d.eks, m);
        v.ekstruzyon = d.eks;
        v.ekstruzyon_var = true;
        return true;
    }
    if (t == "3DFACE") {
        v.p1 = m.nokta(v.p1);
        v.p2 = m.nokta(v.p2);
        v.p3 = m.nokta(v.p3);
        if (v.p4_var) v.p4 = m.nokta(v.p4);
        return true;
    }
    if (t == "TEXT" || t == "MTEXT" || t == "ATTRIB" || t == "ATTDEF") {
        DuzlemDonusumu d = duzlem(v.ekstruzyon, m);
        if (d.olcek == 0) return false;
        metin_donustur(v, m, d);
        for (auto& o : v.ozellikler) tur_koruyarak(o, m);
        return true;
    }
    if (t == "INSERT") {
        DuzlemDonusumu d = duzlem(v.ekstruzyon, m);
        if (d.olcek == 0 || v.ek_donusum) return false;
        double sz = m.yon(Ocs(v.ekstruzyon).uz).z;  // unused sign check below
        (void)sz;
        v.p1 = ocs_nokta(v.p1, v.ekstruzyon, d.eks, m);
        v.olcek.x *= d.olcek;
        v.olcek.y *= d.olcek;
        v.olcek.z *= d.olcek;
        v.sutun_araligi *= d.olcek;
        v.satir_araligi *= d.olcek;
        v.donme = aci_duzelt(v.donme + d.aci * DERECE);
        v.ekstruzyon = d.eks;
        v.ekstruzyon_var = true;
        for (auto& o : v.ozellikler)
            if (!tur_koruyarak(o, m)) o.ek_donusum = m * (o.ek_donusum ? *o.ek_donusum : Matris44{});
        return true;
    }
    return false;
}

}  // namespace

void donustur(Varlik& v, const Matris44& m) {
    for (double x : m.m)
        if (!std::isfinite(x)) throw DonusturulemezHatasi("Dönüşüm matrisi sonlu değil.");
    if (v.ek_donusum || v.tur == "INSERT" || v.tur == "HATCH" || v.tur == "DIMENSION" ||
        v.tur == "ATTRIB" || v.yuzey_mi() || !tur_koruyarak(v, m, false))
        throw DonusturulemezHatasi(v.tur + " türünü koruyarak dönüştürülemiyor.");
}

Matris44 blok_donusumu(const Varlik& ins, int satir, int sutun) {
    Ocs ocs(ins.ekstruzyon);
    Matris44 o;  // OCS -> WCS
    o(0, 0) = ocs.ux.x; o(0, 1) = ocs.uy.x; o(0, 2) = ocs.uz.x;
    o(1, 0) = ocs.ux.y; o(1, 1) = ocs.uy.y; o(1, 2) = ocs.uz.y;
    o(2, 0) = ocs.ux.z; o(2, 1) = ocs.uy.z; o(2, 2) = ocs.uz.z;
    // A z scale of 0 (written by some programs) would flatten nothing in a
    // plane drawing but makes the matrix singular; treat it as 1.
    double sz = ins.olcek.z == 0 ? 1 : ins.olcek.z;
    Matris44 m = o * Matris44::oteleme(ins.p1.x, ins.p1.y, ins.p1.z) * Matris44::z_donme(ins.donme / DERECE) *
                 Matris44::oteleme(sutun * ins.sutun_araligi, satir * ins.satir_araligi, 0) *
                 Matris44::olcekleme(ins.olcek.x, ins.olcek.y, sz);
    return m;
}

std::vector<Varlik> sanal_varliklar(const Belge& belge, const Varlik& ins, GenisletmeSayaci* sayac) {
    if (ins.tur != "INSERT") throw DegerHatasi(ins.tur + " bir blok başvurusu değil.");
    const Blok* b = belge.blok(ins.ad);
    if (!b) throw YapiHatasi("Blok bulunamadı: " + ins.ad);
    GenisletmeSayaci yerel;
    if (!sayac) sayac = &yerel;
    long long hucre = static_cast<long long>(ins.satir_sayisi) * ins.sutun_sayisi;
    if (hucre < 1) hucre = 1;
    if (static_cast<std::size_t>(hucre) > sayac->sinir)
        throw AcilimSiniriHatasi("Blok açılımı sınırı aşıldı (" + std::to_string(sayac->sinir) + " varlık).");
    if (static_cast<double>(hucre) * static_cast<double>(b->varliklar.size()) +
            static_cast<double>(sayac->uretilen) >
        static_cast<double>(sayac->sinir))
        throw AcilimSiniriHatasi("Blok açılımı sınırı aşıldı (" + std::to_string(sayac->sinir) + " varlık).");
    std::vector<Varlik> r;
    r.reserve(static_cast<std::size_t>(hucre) * b->varliklar.size());
    Matris44 onek = ins.ek_donusum ? *ins.ek_donusum : Matris44{};
    for (int sa = 0; sa < ins.satir_sayisi; ++sa)
        for (int su = 0; su < ins.sutun_sayisi; ++su) {
            Matris44 m = onek * blok_donusumu(ins, sa, su) * Matris44::oteleme(-b->taban.x, -b->taban.y, -b->taban.z);
            for (const Varlik& e : b->varliklar) {
                if (e.tur == "ATTDEF") continue;  // definitions show through the reference's ATTRIBs
                Varlik v = e;
                v.sonlu_degil = v.sonlu_degil || ins.sonlu_degil || b->sonlu_degil;
                v.hasarli = v.hasarli || ins.hasarli;
                if (v.ek_donusum) {
                    v.ek_donusum = m * *v.ek_donusum;
                } else if (!tur_koruyarak(v, m)) {
                    v.ek_donusum = m;
                }
                r.push_back(std::move(v));
            }
        }
    sayac->uretilen += r.size();
    return r;
}

Varlik ayrik_kopya(const Varlik& v) {
    Varlik k = v;
    k.tutamac.clear();
    std::vector<Grup> g;
    g.reserve(k.gruplar.size());
    bool reaktor = false;
    for (const Grup& x : k.gruplar) {
        if (x.kod == 102) {
            reaktor = !reaktor && x.deger.size() > 1 && x.deger[0] == '{';
            continue;
        }
        if (reaktor) continue;
        if (x.kod == 5 || x.kod == 330 || x.kod == 360 || x.kod == 105) continue;
        g.push_back(x);
    }
    k.gruplar = std::move(g);
    for (auto& o : k.ozellikler) o = ayrik_kopya(o);
    return k;
}

bool ekstruzyonu_duzelt(Varlik& v) {
    if (!(v.ekstruzyon.x == 0 && v.ekstruzyon.y == 0 && v.ekstruzyon.z < 0)) return false;
    const std::string& t = v.tur;
    if (t == "LINE" || t == "POINT" || t == "SPLINE" || t == "3DFACE") {
        // World coordinates already: only the stated direction flips.
        v.ekstruzyon = {0, 0, 1};
        return true;
    }
    if (t == "ELLIPSE") {
        // Same curve traced with the normal flipped: mirror the minor axis,
        // which reverses the parameter direction.
        double s = v.bas_param, e = v.son_param;
        v.ekstruzyon = {0, 0, 1};
        v.bas_param = TAM_TUR - e;
        v.son_param = TAM_TUR - s;
        if (esit(s, 0) && esit(e, TAM_TUR)) {
            v.bas_param = 0;
            v.son_param = TAM_TUR;
        }
        return true;
    }
    // OCS of (0,0,-1) is world (-x, y, -z): rewrite values in the world frame.
    Matris44 ayna = Matris44::olcekleme(-1, 1, -1);
    Vec3 yukari{0, 0, 1};
    if (t == "CIRCLE" || t == "ARC") {
        v.p1 = ayna.nokta(v.p1);
        if (t == "ARC") {
            double s = v.bas_aci, e = v.son_aci;
            v.bas_aci = aci_duzelt(180 - e);
            v.son_aci = aci_duzelt(180 - s);
        }
        v.ekstruzyon = yukari;
        return true;
    }
    if (t == "LWPOLYLINE" || (t == "POLYLINE" && !(v.bayraklar & (8 | 16 | 64)))) {
        for (auto& k : v.lw_koseler) {
            k.x = -k.x;
            k.bulge = -k.bulge;
        }
        for (auto& k : v.koseler) {
            k.p.x = -k.p.x;
            k.p.z = -k.p.z;
            k.bulge = -k.bulge;
        }
        v.yukseklik = -v.yukseklik;
        v.p1 = {0, 0, v.yukseklik};
        v.ekstruzyon = yukari;
        return true;
    }
    if (t == "SOLID" || t == "TRACE") {
        v.p1 = ayna.nokta(v.p1);
        v.p2 = ayna.nokta(v.p2);
        v.p3 = ayna.nokta(v.p3);
        v.p4 = ayna.nokta(v.p4);
        v.ekstruzyon = yukari;
        return true;
    }
    if (t == "TEXT" || t == "ATTDEF") {
        // The mirror moves into the text: rotation negated and the
        // "backward" flag toggled draw the same letters in the same place.
        v.p1 = ayna.nokta(v.p1);
        v.p2 = ayna.nokta(v.p2);
        v.donme = aci_duzelt(-v.donme);
        v.uretim_bayraklari ^= 2;
        v.ekstruzyon = yukari;
        return true;
    }
    throw DonusturulemezHatasi(t + " için doğrultu düzeltilemiyor.");
}

}  // namespace velmorak::dxf
