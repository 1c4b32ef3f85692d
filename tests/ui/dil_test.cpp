// The language layer without windows: the translation of texts over the
// English table, the index built from it, the table's own rules, the stored
// choice and the set-up.
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"

#include <unicode/regex.h>

#include "core/dil.h"

#include "ortak/gecici_klasor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <thread>

namespace velmorak::dil {
namespace {

class Dil : public ::testing::Test {
protected:
    void TearDown() override { detail::sifirla(); }
};

struct Durum {
    const char* girdi;
    const char* beklenen;
};

// English chosen: what a person sees for each text the program shows.
TEST_F(Dil, IngilizceMetinler) {
    kur("en");
    const Durum durumlar[] = {
        // exact rows, blanks at the ends kept
        {"Kaydet", "Save"},
        {"  Kaydet  ", "  Save  "},
        {"  Önizleme  ", "  Preview  "},
        {" dolduruluyor…", " filling…"},
        // one English a row, whatever window shows it
        {"Adet", "Qty"},
        {"Sırala", "Sort"},
        {"Hesap: ", "Compute: "},
        {"Hesap: Tam plaka", "Method: Full plate"},
        // edges: punctuation and leading marks set aside
        {"Kalınlık:", "Thickness:"},
        {"Kaydet…", "Save…"},
        {"• Malzeme:", "• Material:"},
        {"(Kaydet)", "(Kaydet)"},
        // a row that carries its punctuation wins; the trimmed key keeps its own row
        {"Aralık:", "Spacing:"},
        {"Aralık", "Interval"},
        // multi-line: whole rows, one-line forms, line by line
        {"Çizgilere\nayır", "Explode"},
        {"Çizgilere ayır", "Explode"},
        {"Serbest bırakma", "Explode"},
        {"Hatalar", "Errors"},
        {"Kaydet\nİptal", "Save\nCancel"},
        {"Kaydet\n\nİptal\n", "Save\n\nCancel\n"},
        // joined pieces at separators and colons
        {"Malzeme — Kalınlık", "Material — Thickness"},
        {"Malzeme | Kalınlık • Sil", "Material | Thickness • Delete"},
        {"Kalınlık: 3 mm", "Thickness: 3 mm"},
        {"Kalınlık-Sil", "Kalınlık-Sil"},
        // templates: numbered, empty, printf, named, reordered, greedy end
        {"Sayfa 2 / 5", "Page 2 / 5"},
        {"5 saat", "5 h"},
        {"5 saat\n", "5 h\n"},
        {"Köşe taşındı: ΔX 12.5  ΔY -3 mm.", "Corner moved: ΔX 12.5  ΔY -3 mm."},
        {"3. ve 7. delik üst üste biniyor.", "Holes 3 and 7 overlap."},
        {"Stokta 3 mm için 4 plaka var; en fazla 2 olabilir.", "Stock has 4 plates for 3 mm; maximum is 2."},
        {"Sıra bağlandı: 2. yerleşimden hemen sonra 5. yerleşim.", "Order linked: layout 5 right after layout 2."},
        {"Paralel yuva hazır: 8 işçi, 2 çekirdek", "Parallel nesting ready: 8 workers, 2 çekirdek"},
        {"Kullanılabilir: kesim DC01 2 O2 bugün", "Available: kesim DC01 2 O2 bugün"},
        {"Levha 1 / 3  —  12 parça, %85 kullanım  (1500 × 3000 mm)",
         "Sheet 1 / 3  —  12 parts, 85% utilisation  (1500 × 3000 mm)"},
        {"Kaydedilemedi:\n/tmp/iş 1.nest", "Could not save:\n/tmp/iş 1.nest"},
        // groups are translated by the full rules
        {"Başlangıç noktası: Otomatik", "Start point: Auto"},
        {"Yerleşim planları çizilemedi:\nKaydet", "Could not draw layout plans:\nSave"},
        {"Analiz hatası: Kaydet — Sil", "Analysis error: Save — Delete"},
        {"Analiz hatası: Kaydet; Sil", "Analysis error: Save; Delete"},
        // the percent sign moves behind the placeholder; a trailing one stays
        {"Kâr (%18)", "Profit (18%)"},
        // the plate list's first heading heads the plate's number
        {"Tanıtım", "No."},
        // the report preview's title: its kind, then the file
        {"Teklif — 20261219004_teklif.pdf", "Quote — 20261219004_teklif.pdf"},
        {"Levha yeniden dizildi: %", "Sheet re-nested: %"},
        // unchanged: same both sides, no letters, brand texts, unknown text
        {"X Y Ø", "X Y Ø"},
        {"… (+3)", "… (+3)"},
        {"12,5", "12,5"},
        {"DAXTERO", "DAXTERO"},
        {"VELMORAK", "VELMORAK"},
        {"Lazer kesim yerleşim ve teklif programı  ·  sürüm v1.3.27",
         "Lazer kesim yerleşim ve teklif programı  ·  sürüm v1.3.27"},
        {"kapak_sac_2mm.dxf", "kapak_sac_2mm.dxf"},
        {"", ""},
        // a blank English is used; the edge step does not take an empty one
        {" Aynı yerleşimli ", " "},
        {"Aynı yerleşimli", ""},
        {"Aynı yerleşimli:", "Aynı yerleşimli:"},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(t(d.girdi), d.beklenen) << "girdi: " << d.girdi;
    EXPECT_TRUE(ingilizce());
    EXPECT_EQ(etkin(), "en");
    EXPECT_EQ(yaz("Evet", "Yes"), "Yes");
    EXPECT_EQ(yazici()("Evet", "Yes"), "Yes");
    // choices map back to the first stored value with that shown form
    EXPECT_EQ(geri("Save", {"Sil", "Kaydet", "Kaydet"}), "Kaydet");
    EXPECT_EQ(geri("elle yazılan", {"Sil", "Kaydet"}), "elle yazılan");
}

// Messages composed at run time are translated as templates and filled
// afterwards: the price tool's utilisation moves its percent sign, the import
// review's tile and summary lines speak English.
TEST_F(Dil, KaliplarCevrildiktenSonraDolar) {
    kur("en");
    EXPECT_EQ(t_doldur("Ortalama Kullanım: %{0}", {"74.9"}), "Average Utilisation: 74.9%");
    EXPECT_EQ(t_doldur("⛽ {0} → {1}€/saat", {"AZOT", "110.0"}), "⛽ AZOT → 110.0€/h");
    EXPECT_EQ(t_doldur("{0} parça  •  {1}", {"4", "180.30x176.70"}), "4 parts  •  180.30x176.70");
    EXPECT_EQ(t_doldur("Dış dosyalar ({0}) içe aktarılırken orijinal çizim burada optimize edilir.", {"dxf"}),
              "Outside files (dxf) are optimised here as the original drawing is imported.");
    EXPECT_EQ(t_doldur("⚠ Bu dosya türünde ({0}) kesim süresi bilgisi yok — fiyat hesaplanamıyor. Sadece malzeme "
                       "bilgisi gösteriliyor.",
                       {".lxds"}),
              "⚠ This file type (.lxds) has no cutting time — no price can be computed. Only the material figures "
              "are shown.");
}

// The boxes and lines of files that cannot be opened and of a failed run, as
// the windows compose them from the readers' reasons.
TEST_F(Dil, AcilamayanDosyalarVeCalismaHatasi) {
    kur("en");
    const Durum durumlar[] = {
        {"Proje açılamadı:\nDosya bir proje dosyası değil (üst düzey sözlük değil): /tmp/a.nest",
         "Could not open the project:\nThe file is not a project file (its top level is not a dictionary): /tmp/a.nest"},
        {"Proje açılamadı:\nDosya UTF-8 metni değil: /tmp/a.nest", "Could not open the project:\nThe file is not UTF-8 text: /tmp/a.nest"},
        // the home screen's open composes its box as the nesting window's does
        {"Proje açılamadı:\nStok kaydında \"y\" anahtarı eksik", "Could not open the project:\nThe key \"y\" is missing in the stock record"},
        {"Proje açılamadı:\nLevha 1 içindeki 1. yerleşim dosyada olmayan bir parçayı gösteriyor (parça numarası 5, dosyada 2 parça var).",
         "Could not open the project:\nPlacement 1 on sheet 1 names a part that is not in the file (part number 5; the file holds 2 parts)."},
        {"Dosya açılamadı '/tmp/a.nest': Erişim izni yok", "Could not open the file '/tmp/a.nest': Permission denied"},
        {"Dosya yazılamadı '/ro/p.dxf': Salt okunur dosya sistemi", "Could not write the file '/ro/p.dxf': Read-only file system"},
        {"Okunamadı:\n2. kayıt: Parametre kaydının delme bölümü bir sözlük değil.",
         "Could not read:\nrecord 2: The piercing section of the parameter record is not a dictionary."},
        {"DXF yazılamadı:\nKlasör yok: '/tmp/silindi'", "Could not write DXF:\nFolder not found: '/tmp/silindi'"},
        {"Bulunamayan dosyalar:\nyok.dxf", "Files not found:\nyok.dxf"},
        {"G-kodu yazılamadı:\n/tmp/a.nc\n\"kesim\" katmanının kesim hızı 0 mm/sn: sıfırdan büyük olmalı. Katmanın kesim "
         "parametrelerinde hızı düzeltin.",
         "Could not write G-code:\n/tmp/a.nc\nThe cutting speed of layer \"kesim\" is 0 mm/s: it must be above zero. "
         "Correct the speed in the layer's cutting parameters."},
        // the compute unit's notes in the settings
        {"CPU: 8 çekirdek  —  CUDA: CUDA yerleşim çekirdeği bu sürümde yok; OPENCL: OpenCL doğrulaması başarısız",
         "CPU: 8 cores  —  CUDA: this version has no CUDA nesting kernel; OPENCL: the OpenCL check failed"},
        {"Dosya bir ZIP arşivi değil ya da bozuk: /tmp/bozuk.lxds (ZIP arşivi değil)",
         "The file is not a ZIP archive or is damaged: /tmp/bozuk.lxds (not a ZIP archive)"},
        {"Okunamadı: Dosya bir ZIP arşivi değil ya da bozuk: /tmp/b.lxds (ZIP arşivi değil)",
         "Could not read: The file is not a ZIP archive or is damaged: /tmp/b.lxds (not a ZIP archive)"},
        {"işçi hatası: DegerHatasi: Stok listede yok: 3", "worker error: Value error: Not in the stock list: 3"},
        // errors the readers and writers throw with their values, as the boxes
        // and lines that catch them compose them (names stay as written)
        {"Okunamadı: Paketteki 'Flanş' parça türünün adedi (0) kabul edilmedi: adet 1 ile 100000 arasında bir tam "
         "sayı olmalı; paket okunamadı.",
         "Could not read: The quantity (0) of part type 'Flanş' in the package was refused: the quantity must be a "
         "whole number from 1 to 100000; the package could not be read."},
        {"DegerHatasi: Paketteki 'Kapak' bloğu kendini ekliyor; paket okunamadı.",
         "Value error: Block 'Kapak' in the package inserts itself; the package could not be read."},
        {"G-kodu yazılamadı:\n/tmp/a.nc\nG-kodu şablonunda bilinmeyen yer tutucu: {hiz_kesim}",
         "Could not write G-code:\n/tmp/a.nc\nUnknown placeholder in the G-code template: {hiz_kesim}"},
        {"Okunamadı:\nDosya çok büyük (en çok 67108864 bayt): '/tmp/Çizim listesi.csv'",
         "Could not read:\nFile too large (at most 67108864 bytes): '/tmp/Çizim listesi.csv'"},
        {"YapiHatasi: DXF yapı hatası (12): Blok bulunamadı: Kapak", "Structure error: DXF structure error (12): Block not found: Kapak"},
        {"işçi hatası: AnahtarHatasi: Parça türü listede yok: 3", "worker error: Key error: The part type is not in the list: 3"},
        {"Kapak: levha başına 644", "Kapak: 644 per sheet"},
        {"kutu kenarında düz kenar yok", "no straight edge on the bounding box"},
        {"2 yerleşim silinsin mi? (parçaları listeye döner)", "Delete 2 layouts? (their parts go back to the list)"},
        {"1 parça türü ve yerleşimlerdeki kopyaları silinsin mi?", "Delete 1 part type and its copies in the layouts?"},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(t(d.girdi), d.beklenen) << "girdi: " << d.girdi;
}

// Log lines, menu entries, canvas labels and cells the windows compose: a
// sentence met whole is matched by its template (names stay as written), a
// sentence built from pieces is translated piece by piece before it is joined.
TEST_F(Dil, PencerelerinYazdiklari) {
    kur("en");
    const Durum durumlar[] = {
        {"2 G-kodu dosyası (ISO / Fanuc lazer) kaydedildi: /tmp/iş", "2 G-code files (ISO / Fanuc laser) saved: /tmp/iş"},
        {"1 makine dosyası (lxds) kaydedildi: /tmp/Çıktı", "1 machine file (lxds) saved: /tmp/Çıktı"},
        {"Sonuç1: plaka adedi 2 — istenenden fazla dizilen: kapak, Flanş",
         "Result1: plate count 2 — nested beyond the quantity asked: kapak, Flanş"},
        {"Sonuç3: plaka adedi 1", "Result3: plate count 1"},
        {"Boş yerleşim: Yazım 1  1500 × 3000", "Empty layout: Yazım 1  1500 × 3000"},
        {"Özel telafi: dış 0.1 mm, delik 0.1 mm", "Own compensation: outer 0.1 mm, hole 0.1 mm"},
        {"ÖLÇÜM: 1920.23 mm   (ΔX 3.00   ΔY 4.00)   — yeni ölçüm için tıklayın, Esc ile çık",
         "MEASURE: 1920.23 mm   (ΔX 3.00   ΔY 4.00)   — click for a new measurement, Esc to leave"},
        {"Telafi no (D)", "Compensation no. (D)"},
        // the engine writes its run summary in the language shown; the log puts its label before it
        {"Hesap: 14 cores, 14061 exact trials, 21.0 s", "Compute: 14 cores, 14061 exact trials, 21.0 s"},
        {"Hesap: 8 cores + GPU (OpenCL) taraması 1 sıra (ekran kartı taraması kapandı (bir sıra 1.6 sn)), 512 exact "
         "trials, 59.8 s",
         "Compute: 8 cores + GPU (OpenCL) screening: 1 order (graphics card screening turned off (one order took 1.6 s)), "
         "512 exact trials, 59.8 s"},
        {"Dizilim bitti: 1 levha, ortalama %39.3 kullanım.", "Nesting done: 1 sheet, average 39.3% utilisation."},
        {"uç", "end"},
        {"merkez", "centre"},
        {"2 kontur +1 mm ofsetlendi (keskin köşe).", "2 contours offset by +1 mm (sharp corners)."},
        {"5 mm bu köşeye sığmıyor", "5 mm does not fit this corner"},
        {"seçilen grafiğin katmanı değiştirildi: MARKALAMA (son katman)",
         "layer of the selected graphics changed: MARKING (last layer)"},
        {"5 mm'den küçükler: 3 çizgi seçildi.", "smaller than 5 mm: 3 lines selected."},
        {"1 kontur: genel ayar", "1 contour: general setting"},
        {"Telafi — bu parça", "Compensation — this part"},
        {"Dizi çok büyük: 20000 yeni çizgi olurdu (en çok 10000).",
         "Array too large: it would make 20000 new lines (at most 10000)."},
        {"Geri al / ileri al", "Undo / redo"},
        {"Kalem", "Item"},
        {"Kesim (m/ad.)", "Cut (m/pc)"},
        {"Yerleşim 1 (3000x1500)", "Layout 1 (3000x1500)"},
        // the words as the resize dialog and the quote's opening have them
        {"boyutu değiştirin", "Change size"},
        {"Merkez.", "Center."},
        {"Ölçek merkezi", "Scale center"},
        {"Cins", "Grade"},
        {"Ortalama Malzeme Kullanımı", "Average Material Utilisation"},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(t(d.girdi), d.beklenen) << "girdi: " << d.girdi;
    EXPECT_EQ(t_doldur("Dizilim bitti: {0} levha, ortalama %{1} kullanım", {"1", "39.3"}) +
                  t_doldur(", {0} ortak kenar grubu", {"2"}) + ".",
              "Nesting done: 1 sheet, average 39.3% utilisation, 2 common-edge groups.");
    EXPECT_EQ(t_doldur("{0} eklendi.", {t_doldur("daire Ø{0}", {"20.00"})}), "circle Ø20.00 added.");
    EXPECT_EQ(t_doldur("{0} eklendi.", {t_doldur("yazı '{0}'", {"Kapak"})}), "text 'Kapak' added.");
    EXPECT_EQ(t_doldur("{0} eklendi.", {t_doldur("{0} kenarlı çokgen", {"6"})}), "6-sided polygon added.");
    EXPECT_EQ(t_doldur("{0} çizgi eklendi.", {"1"}), "1 line added.");
}

// Texts the windows composed that once reached the screen in Turkish with
// English chosen (titles, form labels, log and status lines, message texts,
// reading errors), as the program composes them.
TEST_F(Dil, BilesikMetinlerIngilizce) {
    kur("en");
    const Durum durumlar[] = {
        {"Makineye aktar", "Export to machine"},
        {"Kesim katman no (CypCut)", "Cutting layer no. (CypCut)"},
        {"Markalama katman no", "Marking layer no."},
        {"4 parça kaydedildi.", "4 parts saved."},
        {"Şu yerleşimlerde çakışan/taşan parça var: [1, 3]\nYine de dışa aktarılsın mı?",
         "These layouts have overlapping/overhanging parts: [1, 3]\nExport anyway?"},
        {"G-kodu şablonu — Özel", "G-code template — Custom"},
        {"Kesim 21.77 m • 471 delme • boş hareket 3.20 m • süre 12 dk 5 sn • ⚠ 2 konturda giriş sığmadı",
         "Cut 21.77 m • 471 pierces • rapid 3.20 m • time 12 min 5 s • ⚠ lead-in did not fit on 2 contours"},
        {"Kesim 21.77 m • 471 delme • boş hareket 3.20 m • süre 12 dk 5 sn • ⚠ 1 kontur telafiyle kayboluyor, kesilmez",
         "Cut 21.77 m • 471 pierces • rapid 3.20 m • time 12 min 5 s • ⚠ 1 contour vanishes under the compensation and "
         "is not cut"},
        {"Levha 1, ortak kenar grubu [0, 1]: kopya 0 dış konturunda 0.5 mm telafi istiyor, ortak çizgi ise 0.15 mm "
         "verir; kopyaları tek tek kesilir.",
         "Sheet 1, common-edge group [0, 1]: copy 0 asks 0.5 mm of compensation on its outline, where the shared line "
         "gives 0.15 mm; its copies are cut one by one."},
        {"uygun", "suitable"},
        {"Genel parametreler kaydedildi.", "General parameters saved."},
        {"Katman parametreleri güncellendi — kesim: 3MM DKP.", "Layer parameters updated — cutting: 3MM DKP."},
        {"Katman parametreleri güncellendi (kesim katmanı boş).", "Layer parameters updated (cutting layer empty)."},
        {"Elle yuva parametreleri kaydedildi.", "Manual nest parameters saved."},
        {"1 standart parça eklendi.", "1 standard part added."},
        {"Bölge yuvası: levhada sürükleyerek dikdörtgen bir alan çizin (Esc: iptal).",
         "Area nest: drag on the sheet to draw a rectangular area (Esc: cancel)."},
        {"Bilgi", "Information"},
        {"Beklenmeyen hata", "Unexpected error"},
        {"komut: Klip", "command: Trim"},
        {"komut: Klip (kesişim yok — çizgi silindi)", "command: Trim (no crossing — line deleted)"},
        {"komut: Bölünmüş (uçta — değişmedi)", "command: Split (at the end — unchanged)"},
        {"komut: Filet 5 mm", "command: Fillet 5 mm"},
        {"komut: Pah 2.5 mm", "command: Chamfer 2.5 mm"},
        {"1 parça   ✔ içeri alınacak", "1 part   ✔ will be imported"},
        {"3 dosya okundu.\nYeni: 1   Güncellenen: 0\n\nOkunamayanlar:\nx.lxds: parametreli katman yok",
         "3 files read.\nNew: 1   Updated: 0\n\nCould not read:\nx.lxds: no layer with parameters"},
        {"2 parametre silinsin mi?", "Delete 2 parameters?"},
        {"Parametre — 3MM DKP", "Parameter — 3MM DKP"},
        {"Parametre kütüphanesi — seçim", "Parameter library — selection"},
        {"Kaydedildi: 3MM DKP", "Saved: 3MM DKP"},
        {"Gaz Tipi", "Gas Type"},
        {"/yol", "/stroke"},
        {"Sonuc1 — %9.0 kullanım", "Sonuc1 — 9.0% utilisation"},
        {"Son durum: Telefona gönderilemedi: timeout", "Last state: Could not send to the phone: timeout"},
        {"Çizimdeki bir öğenin koordinatları geçersiz ya da çok büyük (LINE); dosya okunamadı.",
         "An item of the drawing has invalid or too large coordinates (LINE); the file could not be read."},
        {"Çizim çok fazla nokta üretiyor (en çok 2000000); dosya okunamadı.",
         "The drawing makes too many points (at most 2000000); the file could not be read."},
        {"Çizimdeki blok başvuruları çok fazla öğe üretiyor (en çok 500000); dosya okunamadı.",
         "The block references of the drawing make too many items (at most 500000); the file could not be read."},
        {"Paket parça numarası geçersiz: 'x1'", "Invalid package part number: 'x1'"},
        {"Proje açılamadı:\nJSON okunamadı: değer bekleniyordu, metin bitti (satır 2, sütun 1)",
         "Could not open the project:\nCould not read JSON: value expected, text ended (line 2, column 1)"},
        {"Yazım 1", "Plate 1"},
        {"Boşluk doldurma: daha iyi bir dizilim bulunamadı.", "Fill gaps: no better layout found."},
        {"Boşluk doldurma: 3 parça önceki levhalara alındı (Kapak +2, Flanş +1); 2 yerde küçük parçalar şeride "
         "hizalı dizildi; levha sayısı 3 → 2 [1.2 sn].",
         "Fill gaps: 3 parts moved to earlier sheets (Kapak +2, Flanş +1); small parts aligned to the strip in 2 "
         "places; sheet count 3 → 2 [1.2 s]."},
        {"Panel kalan parçalarla dolduruluyor…", "Filling the panel with remaining parts…"},
        {"Makine (G41/G42)", "Machine (G41/G42)"},
    };
    // the names of the examples: a result of a machine-style file, parameter records, a file
    const std::vector<std::string> veri{"Sonuc1", "3MM DKP", "x.lxds", "x1", "Kapak", "Flanş"};
    for (const Durum& d : durumlar) {
        EXPECT_EQ(t(d.girdi), d.beklenen) << "girdi: " << d.girdi;
        EXPECT_TRUE(turkce_kalanlar(d.girdi, t(d.girdi)).empty()) << "girdi: " << d.girdi;
        // and the screen check finds nothing Turkish in what is shown
        EXPECT_EQ(ekrandaki_turkce(t(d.girdi), veri), std::vector<std::string>{}) << "girdi: " << d.girdi;
    }
    EXPECT_EQ(t_doldur("⛽ {0} → {1}€/saat", {"OXYGEN", "45.0"}), "⛽ OXYGEN → 45.0€/h");
}

// English that says what the control does: the quantity's split reads
// "Divide" at its own site, the centring limit, the duty cycle, the cooling
// and multi-pass ticks, the resume back-off, the layout-plan count; the
// machine-parameter help quotes the library buttons as the English window
// shows them.
TEST_F(Dil, IngilizceAnlamiDogru) {
    kur("en");
    const Durum durumlar[] = {
        {"Ortalama için izin verilen en büyük artık:", "Largest leftover for centring:"},
        {"Görev döngüsü:", "Duty cycle:"},
        {"Yeniden soğutun", "Cooling pass"},
        {"Çoklu kesme", "Multiple passes"},
        {"Devam et, geri al:", "Back-off on resume:"},
        {"Böl", "Split"},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(t(d.girdi), d.beklenen) << "girdi: " << d.girdi;
    EXPECT_EQ(t_doldur("Yerleşim Planları ({0} adet)", {"1"}), "Layout Plans (1 plan)");
    EXPECT_EQ(t_doldur("Yerleşim Planları ({0} adet)", {"6"}) + " — " + t("sayfa") + " 2/2", "Layout Plans (6 plans) — page 2/2");
    std::string yardim;
    for (const auto& [tr, en] : detail::ingilizce_tablo())
        if (tr.rfind("Makinenin kesim parametrelerini programa almak\n", 0) == 0) yardim = en;
    ASSERT_FALSE(yardim.empty());
    for (const char* dugme : {"Klasörden toplu içe aktar…", ".fsm adıyla bağla…"})
        EXPECT_NE(yardim.find("\"" + t(dugme) + "\""), std::string::npos) << t(dugme);
}

// The screen check judges a shown text by itself: each of the texts below
// once reached the screen with English chosen, whole or translated in part
// (a piece with a row of its own inside Turkish, pieces joined with " • ",
// a raw text, a title, the English words of a half-translated error), and
// each is found; English with user data in it is not.
TEST(DilTablosu, EkrandakiTurkce) {
    const char* gorulenler[] = {
        "Makineye aktar",
        "Kesim katman no (CypCut)",
        "Markalama katman no",
        "4 parça kaydedildi.",
        "Şu yerleşimlerde çakışan/taşan parça var: [1]\nExport anyway?",
        "G-kodu şablonu — Custom",
        "Kesim 21.77 m • 471 delme • boş hareket 3.20 m • süre 12 min 5 s • ⚠ 2 konturda giriş sığmadı",
        "uygun",
        "Genel parametreler kaydedildi.",
        "Layer parametreleri güncellendi — kesim: 3MM DKP.",
        "Elle yuva parametreleri kaydedildi.",
        "1 standart parts added.",
        "Area nest: levhada sürükleyerek dikdörtgen bir alan çizin (Esc: iptal).",
        "Bilgi",
        "Beklenmeyen hata",
        "komut: Klip",
        "komut: Klip (kesişim yok — çizgi silindi)",
        "komut: Bölünmüş (uçta — değişmedi)",
        "komut: Filet 5 mm",
        "komut: Pah 5 mm",
        "DKP-2,00-Oksijen",
        "1 parça   ✔ içeri alınacak",
        "3 files read.\nNew: 1   Updated: 0\n\nOkunamayanlar:\nx.lxds: parametreli katman yok",
        "1 parametre silinsin mi?",
        "Parametre — 3MM DKP",
        "Parameter library — seçim",
        "Kaydedildi: 3MM DKP",
        "Gaz Tipi",
        "⛽ OKSIJEN → 45.0€/h",
        "/yol",
        "Sonuc1 — %9.0 kullanım",
        "Son durum: Telefona gönderilemedi: timeout",
        "Çizimdeki bir öğenin koordinatları geçersiz ya da çok büyük (LINE); dosya okunamadı.",
        "Çizim çok fazla nokta üretiyor (en çok 2000000); dosya okunamadı.",
        "Çizimdeki blok başvuruları çok fazla öğe üretiyor (en çok 500000); dosya okunamadı.",
        "Paket parça numarası geçersiz: 'x1'",
        "Could not open the project:\nCould not read JSON: değer bekleniyordu, metin bitti (satır 2, sütun 1)",
        "Yazım 1",
        "Result1/2  •  Yazım 1 1500x3000  •  9.0% utilisation  •  3 parts",
        // words joined by + / _ @ # *
        "Düz+Yay",
        "Lead-in type: Düz+Yay",
        "Giriş/Çıkış",
        "levha_adedi",
        "plaka@kesim",
        "Levha#2",
        "Kesim*",
        // a unit after a number
        "1 /yol",
        "€45 /saat",
        // Turkish words in capitals, short as material codes
        "GAZ",
        "HATA",
        "YOK",
        "Gas: GAZ",
        // a Turkish word the English texts use too, and one the table holds only inflected
        "Tip",
        "Yukle",
        "Önizleme",
        // a file of the user's and a Turkish word beside it
        "metin.dxf: satır okunamadı",
        "Eksik DXF",
        // a word the table holds only with another ending, a two-letter word
        "Fiyatlanmaz",
        "En (mm)",
        "Teklife dahil",
    };
    for (const char* g : gorulenler) EXPECT_FALSE(ekrandaki_turkce(g).empty()) << g;
    EXPECT_EQ(ekrandaki_turkce("Layer parametreleri güncellendi — kesim: 3MM DKP."),
              (std::vector<std::string>{"Layer parametreleri güncellendi", "kesim"}));
    const std::vector<std::string> veri{"Flanş", "Demir & Çelik Ltd."};
    for (const char* m : {"Flanş: 2 pcs", "Quote for Demir & Çelik Ltd. — 3 parts", "Cut 21.77 m • 471 pierces",
                          "Could not read JSON: value expected, text ended (line 2, column 1)", "DKP-2,00-Oxygen",
                          "⛽ OXYGEN → 45.0€/h", "kapak_2mm.dxf", "1500 × 3000 mm", "Türkçe", "",
                          // codes, keys, paths, addresses, file names and patterns, units
                          "DKP", "3MM DKP", "AL 2mm", "ST37", "Ctrl+S", "/tmp/Dizi/Flanş.dxf",
                          "teklif@demircelik.com.tr", "*.nrp2", "x.lxds#1", "#FF0000", "G41/G42", "12 m/min",
                          "Line+Arc", "€45 /h", "ERROR metin.dxf", "Dil / Language",
                          // "tip" and "alt" beside English words
                          "Lead-in from part tip", "Tip: create an icon on the home screen", "Alt + drag",
                          // an extension in brackets before an ellipsis, a file key quoted
                          "Send ticked to machine (.lxds)…", "siparis_2024_musteri_Yilmaz.nrp2",
                          "Available: {gorev} {malzeme} {kalinlik} {gaz} {tarih}",
                          "The file is not a project file (it has no part list \"parcalar\")",
                          // English words that begin like a Turkish one, a key quoted, two letters beside English
                          "Profile", "Width (mm)", "The key \"dis\" is missing in the part geometry",
                          "Go to sheet 2"})
        EXPECT_EQ(ekrandaki_turkce(m, veri), std::vector<std::string>{}) << m;
    EXPECT_EQ(ekrandaki_turkce("Flanş: 2 pcs"), std::vector<std::string>{"Flanş"});
    // a user's name inside a path leaves the path whole
    const std::vector<std::string> klasorler{"bench", "isler"};
    EXPECT_EQ(ekrandaki_turkce("/work/build/bench/parca_kutuphanesi", klasorler), std::vector<std::string>{});
    EXPECT_EQ(ekrandaki_turkce("Folder: isler", klasorler), std::vector<std::string>{});
    for (const char* k : {"bilgi", "OKSIJEN", "sonuc", "Kaydedildi", "yukle", "Yükle", "gaz", "hata"})
        EXPECT_TRUE(turkce_kelime(k)) << k;
    for (const char* k : {"information", "oxygen", "result", "saved", "nest"}) EXPECT_FALSE(turkce_kelime(k)) << k;
}

// English that reads right: the choice-list value of a lead-in type, the
// buttons and headings written with a full stop in Turkish (machine-style
// screens) without one in English, the editor's trim command named as its
// button is, one spelling of "utilisation" in every row.
TEST_F(Dil, SecimlerVeNoktasizDugmeler) {
    kur("en");
    const Durum durumlar[] = {
        {"Düz+Yay", "Straight+Arc"},
        {"Tip: Düz+Yay", "Type: Straight+Arc"},
        {"✔  Tamam.", "✔  OK"},
        {"✖  İptal et.", "✖  Cancel"},
        {"İptal et.", "Cancel"},
        {"- Tamam.", "- OK"},
        {"Marj.", "Margin"},
        {"X.", "X"},
        {"Klip(R)", "Trim(R)"},
        {"komut: Klip", "command: Trim"},
        {"Parça: ", "Parts: "},
        {"Yazım 1", "Plate 1"},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(t(d.girdi), d.beklenen) << "girdi: " << d.girdi;
    for (const auto& [tr, en] : detail::ingilizce_tablo()) {
        EXPECT_EQ(en.find("tiliz"), std::string::npos) << en;
        EXPECT_EQ(en.find("Clip"), std::string::npos) << en;
    }
}

// English counts: "{0|part|parts}" in an English row gives the word for the
// count, whether the message is filled after translation (doldur) or met
// composed and matched by its template; Turkish keeps its one form.
TEST_F(Dil, SayiyaGoreTekilCogul) {
    EXPECT_EQ(doldur("{0} {0|part|parts}", {"1"}), "1 part");
    EXPECT_EQ(doldur("{0} {0|part|parts}", {"0"}), "0 parts");
    EXPECT_EQ(doldur("{0} {0|part|parts}", {"12"}), "12 parts");
    EXPECT_EQ(doldur("{0} of {1} {|copy|copies}", {"3", "1"}), "3 of 1 copy");  // the value written before
    EXPECT_EQ(doldur("{|a|b} {3|a|b} {0|a}", {"1"}), "{|a|b} {3|a|b} {0|a}");   // nothing to count: as written
    EXPECT_EQ(t_doldur("{0} parça eklendi ({1} dosya).", {"1", "1"}), "1 parça eklendi (1 dosya).");
    kur("en");
    EXPECT_EQ(t_doldur("{0} parça eklendi ({1} dosya).", {"1", "2"}), "1 part added (2 files).");
    EXPECT_EQ(t_doldur("{0} parça eklendi ({1} dosya).", {"3", "1"}), "3 parts added (1 file).");
    EXPECT_EQ(t_doldur("{0} parça kopyalandı (Ctrl+V ile yapıştırın).", {"1"}), "1 part copied (paste it with Ctrl+V).");
    const Durum durumlar[] = {
        {"1 parça", "1 part"},
        {"11 parça", "11 parts"},
        {"CPU: 1 çekirdek", "CPU: 1 core"},
        {"Paralel yuva hazır: 1 işçi, CPU: 2 çekirdek", "Parallel nesting ready: 1 worker, CPU: 2 cores"},
        {"Levha 1 / 3  —  1 parça, %85 kullanım  (1500 × 3000 mm)",
         "Sheet 1 / 3  —  1 part, 85% utilisation  (1500 × 3000 mm)"},
        {"Sonuç1/2  •  Levha 1 3000x1500  •  %36.7 kullanım  •  1 parça",
         "Result1/2  •  Sheet 1 3000x1500  •  36.7% utilisation  •  1 part"},
        // of two templates with the same longest piece the one with more literal text wins
        {"Sonuç2: plaka DKP 2500×1250 — %81.0, 1 parça", "Result2: plate DKP 2500×1250 — 81.0%, 1 part"},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(t(d.girdi), d.beklenen) << "girdi: " << d.girdi;
}

// A name filled into a message stays as the user wrote it, even when it
// equals a table row ("Flanş"); our own words in a message are translated.
// Lines composed after translation pass the log's t() unchanged.
TEST_F(Dil, AdlarCevrilmez) {
    kur("en");
    ASSERT_EQ(t("Flanş"), "Flange");
    const Durum durumlar[] = {
        {"Flanş: parça düzenlendi.", "Flanş: part edited."},
        {"Flanş: adet 4", "Flanş: quantity 4"},
        {"Flanş: adet 2 → 3 yapıldı (dizi).", "Flanş: qty 2 → 3 placed (array)."},
        {"Flanş: elle mikro bağlantı silindi (aynı parçaların hepsinden).",
         "Flanş: manual micro-joint deleted (from all identical parts)."},
        {"Flanş: soğutma noktası eklendi (delik 2; aynı parçaların hepsine).",
         "Flanş: cooling point added (hole 2; to all identical parts)."},
        {"Flanş parça kütüphanesine eklendi: /tmp/Dizi/Flanş.dxf",
         "Flanş added to the part library: /tmp/Dizi/Flanş.dxf"},
        {"Flanş hatalı, alınmadı.", "Flanş is faulty, not taken."},
        {"Plakada Flanş parçasına yer yok.", "No room on the plate for part Flanş."},
        {"komut: Parçayı tanımlayın — 'Flanş' (1 delik)", "command: Define the part — 'Flanş' (1 hole)"},
        {"Stokta Flanş için 1 plaka var; en fazla 2 olabilir.", "Stock has 1 plate for Flanş; maximum is 2."},
        {"Ortak kenar dizisi: 3 kopya eklendi.", "Common-edge array: 3 copies added."},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(t(d.girdi), d.beklenen) << "girdi: " << d.girdi;

    const std::string ayar =
        t_doldur("Mevcut sonuç ayarlandı: {0}.",
                 {t_doldur("aralık {0} mm ({1} parça taşındı)", {"5", "1"}) + ", " +
                  t_doldur("{0} iç parça ortalandı", {"2"}) + ", " + t("tüm parçalar ortalandı")});
    EXPECT_EQ(ayar, "Current result adjusted: gap 5 mm (1 part moved), 2 inner parts centred, all parts centred.");
    EXPECT_EQ(t(ayar), ayar);
    const std::string temiz = t_doldur("{0} {1} parça türünden temizlendi.", {t("Mikro bağlantılar"), "1"});
    EXPECT_EQ(temiz, "Micro-joints cleared from 1 part type.");
    EXPECT_EQ(t(temiz), temiz);
}

// The user's words handed over marked (oldugu_gibi) come out as typed,
// also when they are a row of ours ("Flanş") or begin with one of the words
// whose rows have a free tail ("Deneme {0}", "Plaka {0}", "Artık {0}",
// "Katman {0}", "HATA {0}"); the texts of ours around them are translated.
// A value picked from the program's lists reads in the language shown by
// its whole row; a typed value is never read into by a row's piece or a
// template ("Artık {0}", "Plaka {0}"), nor by a whole row ("Kaydet" is the
// Save button's text, not a material), and Turkish leaves every value alone.
TEST_F(Dil, ListedenSecilenButunSatiriylaCevrilir) {
    const std::pair<const char*, const char*> durumlar[] = {
        {"Paslanmaz", "Stainless"}, {"Galvaniz Sac", "Galvanised sheet"}, {"Alüminyum", "Aluminium"},
        {"Oksijen", "Oxygen"},      {"Artık Sac", "Artık Sac"},           {"Plaka 3", "Plaka 3"},
        {"Paslanmaz 316L", "Paslanmaz 316L"}, {"Sonuç: 5", "Sonuç: 5"},  {"", ""},
        {"Azot", "Nitrogen"}, {"hava", "air"}, {"Bilinmiyor", "Unknown"},
        // typed in the list's place: the user's word, even when the table has a row for it
        {"Kaydet", "Kaydet"}, {"Flanş", "Flanş"}, {"Giriş", "Giriş"}, {"Tamam", "Tamam"}, {"Plaka", "Plaka"},
        {"Standart", "Standart"}, {" Paslanmaz", " Paslanmaz"},
    };
    for (const auto& [deger, _] : durumlar) EXPECT_EQ(secilen(deger), deger) << "Turkish: " << deger;
    kur("en");
    ASSERT_EQ(t("Plaka 3"), "Plate 3");
    ASSERT_EQ(t("Kaydet"), "Save");
    for (const auto& [deger, beklenen] : durumlar) EXPECT_EQ(secilen(deger), beklenen) << deger;
    // Field by field: only that field's own list reads in the language
    // shown (a material typed "Azot" is no gas; the price tool's name field
    // offers its default alone).
    enum Alan { malzeme, gaz, fiyat, malzeme_fiyat, malzeme_gaz };
    auto alanda = [](const char* deger, Alan a) {
        switch (a) {
        case malzeme: return secilen(deger, {MALZEME_LISTESI});
        case gaz: return secilen(deger, {GAZ_LISTESI});
        case fiyat: return secilen(deger, {FIYAT_MALZEME_LISTESI});
        case malzeme_fiyat: return secilen(deger, {MALZEME_LISTESI, FIYAT_MALZEME_LISTESI});
        case malzeme_gaz: break;
        }
        return secilen(deger, {MALZEME_LISTESI, GAZ_LISTESI});
    };
    const struct {
        const char* deger;
        Alan alan;
        const char* beklenen;
    } alanlar[] = {
        {"Azot", malzeme, "Azot"},
        {"Hava", malzeme, "Hava"},
        {"Azot", gaz, "Nitrogen"},
        {"Paslanmaz", gaz, "Paslanmaz"},
        {"Paslanmaz", malzeme, "Stainless"},
        {"Paslanmaz", fiyat, "Paslanmaz"},
        {"Galvaniz Sac", fiyat, "Galvanised sheet"},
        {"Galvaniz Sac", malzeme_fiyat, "Galvanised sheet"},
        {"Kaydet", malzeme_gaz, "Kaydet"},
    };
    for (const auto& a : alanlar) EXPECT_EQ(alanda(a.deger, a.alan), a.beklenen) << a.deger;
    kur("tr");
    EXPECT_EQ(secilen("Paslanmaz"), "Paslanmaz");
    for (const auto& a : alanlar) EXPECT_EQ(alanda(a.deger, a.alan), a.deger) << "Turkish: " << a.deger;
}

TEST_F(Dil, IsaretliSozlerYazildigiGibiKalir) {
    EXPECT_EQ(oldugu_gibi("Plaka Kesim"), "Plaka Kesim");  // no translator: nothing to guard
    kur("en");
    ASSERT_EQ(t("Deneme 2"), "Attempt 2");
    ASSERT_EQ(t("Plaka 3"), "Plate 3");
    for (const char* soz : {"Deneme Lazer Ltd. Şti.", "Plaka Kesim Sanayi", "Artık Sac", "Katman 3", "HATA yok",
                            "Flanş", "Kaydet", "Sonuç: 5"})
        EXPECT_EQ(t(oldugu_gibi(soz)), soz);
    const std::pair<std::string, std::string> durumlar[] = {
        {"Sonuç1/2  •  " + oldugu_gibi("Plaka Kesim") + " 3000x1500  •  %71.3 kullanım  •  5 parça",
         "Result1/2  •  Plaka Kesim 3000x1500  •  71.3% utilisation  •  5 parts"},
        {t_doldur("{0} parça kaydedildi, {1} parça kaydedilemedi.", {"0", "1"}) + "\n\n" + oldugu_gibi("Flanş") +
             ": Kaydet",
         "0 parts saved, 1 could not be saved.\n\nFlanş: Save"},
        {oldugu_gibi("Deneme") + " — " + oldugu_gibi("Flanş") + ": Kaydet", "Deneme — Flanş: Save"},
        // a typed value taken by a named placeholder ends at its line
        {"Arama süresi sayı olmalı: çok\nArama süresi sayı olmalı: 5 dk",
         "Search time must be a number: çok\nSearch time must be a number: 5 dk"},
    };
    for (const auto& [girdi, beklenen] : durumlar) EXPECT_EQ(t(girdi), beklenen) << "girdi: " << girdi;
    // the marks never reach the screen, and a word that holds marks keeps its text
    EXPECT_EQ(t(oldugu_gibi(oldugu_gibi("Flanş"))), "Flanş");
}

// The names the program makes up are made in the language shown when they
// are made; a user's name inside one stays as written, a word of the table
// included.
TEST_F(Dil, UydurulanAdlarGosterilenDildeYapilir) {
    struct Ad {
        std::function<std::string()> yap;
        const char* tr;
        const char* en;
    };
    const Ad adlar[] = {
        {[] { return dosyalar_adi(9); }, "9 dosya", "9 files"},
        {[] { return dosyalar_adi(1); }, "1 dosya", "1 file"},
        {[] { return kopya_adi("Kalın sac (2 mm)"); }, "Kalın sac (2 mm) (kopya)", "Kalın sac (2 mm) (copy)"},
        {[] { return kopya_adi("Plaka"); }, "Plaka (kopya)", "Plaka (copy)"},
        {[] { return plaka_adi("3000x1500"); }, "Plaka 3000x1500", "Plate 3000x1500"},
        {[] { return plaka_adi("2"); }, "Plaka 2", "Plate 2"},
        {[] { return artik_adi("600x400"); }, "Artık 600x400", "Remnant 600x400"},
        {[] { return sonuc_adi("3"); }, "Sonuç3", "Result3"},
        {[] { return kopya_dosya_adi("hafta işi"); }, "hafta işi_kopya.nest", "hafta işi_copy.nest"},
        {[] { return adsiz_parca_adi(); }, "parça", "part"},
        {[] { return adsiz_parca_adi(2); }, "parça2", "part2"},
        {[] { return cizim_parca_adi(); }, "çizim", "drawing"},
    };
    for (const Ad& a : adlar) EXPECT_EQ(a.yap(), a.tr);
    kur("en");
    for (const Ad& a : adlar) EXPECT_EQ(a.yap(), a.en) << a.tr;
}

TEST_F(Dil, TurkceHicbirSeyDegistirmez) {
    EXPECT_EQ(etkin(), "tr");
    EXPECT_EQ(t("Kaydet"), "Kaydet");
    kur("tr");
    EXPECT_EQ(etkin(), "tr");
    EXPECT_FALSE(ingilizce());
    EXPECT_EQ(yaz("Evet", "Yes"), "Evet");
    for (const char* m : {"Kaydet", "Adet", "5 saat", "Kâr (%18)"}) EXPECT_EQ(t(m), m);
    EXPECT_EQ(detail::onbellek_boyu(), 0u);  // the table was never read
    EXPECT_EQ(geri("Kaydet", {"Sil", "Kaydet"}), "Kaydet");
}

TEST_F(Dil, KurBirKezYuklerTrGeriDonerDeCevirir) {
    kur("de");
    EXPECT_EQ(etkin(), "de");
    EXPECT_FALSE(ingilizce());
    EXPECT_EQ(yaz("Evet", "Yes"), "Evet");
    EXPECT_EQ(t("Kaydet"), "Save");  // every code but "tr" translates
    kur("en");
    EXPECT_TRUE(ingilizce());
    kur("tr");  // the hook stays, the texts come back Turkish
    EXPECT_EQ(t("Kaydet"), "Kaydet");
}

TEST_F(Dil, OnbellekSinirindaBosalir) {
    kur("en");
    for (int i = 0; i <= 20000; ++i) t(std::to_string(i));  // no letters: stored as they are
    EXPECT_EQ(detail::onbellek_boyu(), 20001u);
    EXPECT_EQ(t("Kaydet"), "Save");
    EXPECT_EQ(detail::onbellek_boyu(), 1u);
    EXPECT_EQ(t("DAXTERO"), "DAXTERO");
    EXPECT_EQ(detail::onbellek_boyu(), 1u);  // brand texts are not cached
}

TEST_F(Dil, IsParcaciklariAyniSonucuAlir) {
    kur("en");
    const std::vector<std::string> metinler = {"Kaydet", "Kalınlık: 3 mm", "Sayfa 2 / 5", "Kâr (%18)",
                                               "Malzeme — Kalınlık", "Başlangıç noktası: Otomatik"};
    std::vector<std::string> beklenen;
    for (const auto& m : metinler) beklenen.push_back(detail::cevir(m));
    std::vector<std::thread> isler;
    std::atomic<int> hata{0};
    for (int k = 0; k < 4; ++k)
        isler.emplace_back([&] {
            for (int tur = 0; tur < 200; ++tur)
                for (std::size_t i = 0; i < metinler.size(); ++i)
                    if (t(metinler[i] + (tur % 3 ? "" : " ")) != beklenen[i] + (tur % 3 ? "" : " ")) ++hata;
        });
    for (auto& i : isler) i.join();
    EXPECT_EQ(hata.load(), 0);
}

// The index built from the table.
TEST(DilDizini, KalipVeYerKimlikleri) {
    EXPECT_EQ(detail::yer_anahtari("{0}", 0), "a:0");
    EXPECT_EQ(detail::yer_anahtari("{ad}", 3), "a:ad");
    EXPECT_EQ(detail::yer_anahtari("{0!r}", 0), "a:0");
    EXPECT_EQ(detail::yer_anahtari("{}", 2), "s:2");
    EXPECT_EQ(detail::yer_anahtari("{:.1f}", 1), "s:1");
    EXPECT_EQ(detail::yer_anahtari("%s", 0), "s:0");

    auto k = detail::kalip_kur("Stokta {0} için {1} plaka var; en fazla {2} olabilir.",
                               "Stock has {1} plates for {0}; maximum is {2}.");
    ASSERT_TRUE(k);
    EXPECT_EQ(k->on, " plaka var; en fazla ");
    EXPECT_EQ(k->on_uzunlugu, 21u);
    ASSERT_EQ(k->sablon.size(), 7u);
    EXPECT_EQ(k->sablon[0].metin, "Stock has ");
    EXPECT_TRUE(k->sablon[1].grup);
    EXPECT_EQ(k->sablon[1].no, 1);
    EXPECT_EQ(k->sablon[3].no, 0);
    EXPECT_EQ(k->sablon[6].metin, ".");

    EXPECT_EQ(detail::kalip_kur("… (+{0})", "… (+{0})")->on_uzunlugu, 4u);  // code points, not bytes
    EXPECT_EQ(detail::kalip_kur("  •  ×{0} plaka", "  •  ×{0} plates")->on, "  •  ×");
    EXPECT_EQ(detail::kalip_kur("Kullanılabilir: {gorev} {malzeme}", "Available: {gorev} {malzeme}")->on,
              "Kullanılabilir: ");
    auto p = detail::kalip_kur("Paralel yuva hazır: %d işçi, %s", "Parallel nesting ready: %d workers, {}");
    ASSERT_TRUE(p);  // "%s" and "{}" are both the first unnamed placeholder
    EXPECT_EQ(p->sablon.back().metin, "");
    // no template: blank pieces only; an English placeholder the Turkish lacks
    EXPECT_FALSE(detail::kalip_kur("{0} {1}", "{0} {1}"));
    EXPECT_FALSE(detail::kalip_kur("{0} saat", "{1} h"));
    EXPECT_FALSE(detail::kalip_kur("{} saat", "{} {} h"));
    // a count choice counts its named group, or the English placeholder before it
    auto c = detail::kalip_kur("{0} parça, {1} dosya", "{1} {|file|files}, {0} {0|part|parts}");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->sablon.size(), 9u);
    EXPECT_TRUE(c->sablon[3].secim);
    EXPECT_EQ(c->sablon[3].no, 1);
    EXPECT_EQ(c->sablon[3].tekil, "file");
    EXPECT_EQ(c->sablon[7].no, 0);
    EXPECT_EQ(c->sablon[7].cogul, "parts");
    EXPECT_FALSE(detail::kalip_kur("{0} parça", "{1|part|parts} {0}"));
    EXPECT_FALSE(detail::kalip_kur("{0} parça", "{|part|parts} {0}"));
}

// A placeholder's text ends only between two characters, as the ICU
// expressions the matcher replaced saw them: a CR LF line end is one
// character there, and so is a character past U+FFFF (two halves in
// UTF-16). Most texts below have their shortest reading end inside such a
// pair, and read as the next reading the rest still matches after, or not
// at all; the others hold such a pair whole inside a text. Each template's
// expression reads every text the same.
TEST(DilDizini, KalipYeriKarakterIcindeBitmez) {
    using icu::UnicodeString;
    // The template's expression: the literal pieces quoted, a placeholder the
    // shortest text ("(.+?)") or, ending the template, the rest ("(.+)"),
    // the dot matching line ends too.
    auto ifade_okur = [](const detail::Kalip& k, const UnicodeString& s) {
        UnicodeString desen;
        for (std::size_t j = 0; j < k.sabitler.size(); ++j) {
            const bool son = j + 1 == k.sabitler.size() && k.sabitler[j].isEmpty();
            if (j > 0) desen.append(UnicodeString(son ? u"(.+)" : u"(.+?)"));
            if (!k.sabitler[j].isEmpty())
                desen.append(UnicodeString(u"\\Q")).append(k.sabitler[j]).append(UnicodeString(u"\\E"));
        }
        UErrorCode hata = U_ZERO_ERROR;
        icu::RegexMatcher m(desen, s, UREGEX_DOTALL, hata);
        std::optional<std::vector<std::pair<int32_t, int32_t>>> r;
        if (U_FAILURE(hata) || !m.matches(hata) || U_FAILURE(hata)) return r;
        r.emplace();
        for (int32_t g = 1; g <= m.groupCount(); ++g) r->emplace_back(m.start(g, hata), m.end(g, hata));
        return r;
    };
    const struct {
        const char* kalip;
        const char* metin;
        std::optional<std::vector<std::string>> degerler;
    } durumlar[] = {
        // the last literal piece begins inside a CR LF
        {"{0}\nson satır", "ilk\r\nson satır", std::nullopt},
        {"{0}\nson satır", "ilk\r\n\nson satır", std::vector<std::string>{"ilk\r\n"}},
        // a line feed between two placeholders: the first text runs on past
        // the CR LF to the next lone line feed, or there is none
        {"{0}\n{1} satır", "a\r\nb\nc satır", std::vector<std::string>{"a\r\nb", "c"}},
        {"{0}\n{1} satır", "a\r\nb satır", std::nullopt},
        {"{0}\n{1} satır", "a\nb\r\nc satır", std::vector<std::string>{"a", "b\r\nc"}},
        // two placeholders side by side: the first takes a whole CR LF or a
        // whole character past U+FFFF
        {"{0}{1} parça", "\r\nx parça", std::vector<std::string>{"\r\n", "x"}},
        {"{0}{1} parça", "\r\n parça", std::nullopt},
        {"{0}{1} parça", "😀x parça", std::vector<std::string>{"😀", "x"}},
        {"{0}{1} parça", "😀 parça", std::nullopt},
        {"{0}{1} parça", "x😀 parça", std::vector<std::string>{"x", "😀"}},
        {"Not: {0}{1}", "Not: 😀😀", std::vector<std::string>{"😀", "😀"}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.kalip) + " | " + d.metin);
        const std::optional<detail::Kalip> k = detail::kalip_kur(d.kalip, d.kalip);
        ASSERT_TRUE(k);
        const UnicodeString s = UnicodeString::fromUTF8(d.metin);
        const auto yer = detail::kalip_eslesmesi(*k, s);
        EXPECT_EQ(yer, ifade_okur(*k, s));
        EXPECT_EQ(yer.has_value(), d.degerler.has_value());
        if (!yer || !d.degerler) continue;
        std::vector<std::string> degerler;
        for (const auto& [bas, son] : *yer) {
            std::string x;
            s.tempSubString(bas, son - bas).toUTF8String(x);
            degerler.push_back(std::move(x));
        }
        EXPECT_EQ(degerler, *d.degerler);
    }
}

TEST(DilDizini, TurevAnahtarlarVeSira) {
    const detail::Tablo tablo = {
        {"Aralık:", "Spacing:"},
        {"Aralık", "Interval"},
        {"Serbest\nbırakma", "Explode\npolylines"},
        {"Serbest bırakma", "Explode"},
        {"\n\nHatalar:\n", "\n\nErrors:\n"},
        {"DAXTERO", "Brand"},
        {" — {0} parça sığmadı, listeye döndü", " — {0} parts did not fit, returned to list"},
        {" ×{0} plaka", " ×{0} plates"},
        {"{0} {1}", "{1} {0}"},
    };
    auto d = detail::dizin_kur(tablo);
    EXPECT_EQ(*d->bul("Aralık"), "Interval");
    EXPECT_EQ(*d->bul("Serbest bırakma"), "Explode");
    EXPECT_EQ(*d->bul("  Hatalar: "), "  Errors: ");
    EXPECT_EQ(*d->bul("Hatalar"), "Errors");
    EXPECT_EQ(d->bul("Hatalar:"), nullptr);  // line feeds are no trim characters
    EXPECT_EQ(d->bul("DAXTERO"), nullptr);
    EXPECT_EQ(*d->bul("{0} {1}"), "{1} {0}");  // no template, the exact entry stays
    // longest pre-filter first; a pair's own template before its trimmed one
    ASSERT_EQ(d->kaliplar.size(), 4u);
    EXPECT_EQ(d->kaliplar[0].on, " parça sığmadı, listeye döndü");
    EXPECT_EQ(d->kaliplar[0].sablon[0].metin, " — ");
    EXPECT_EQ(d->kaliplar[1].on, " parça sığmadı, listeye döndü");
    EXPECT_EQ(d->kaliplar[1].sablon[0].metin, "");
    EXPECT_EQ(d->kaliplar[2].on, " plaka");
    EXPECT_EQ(d->kaliplar[2].sablon[0].metin, " ×");
}

// The rules every row of the English table keeps: every offending row is
// reported, with its rule.
TEST(DilTablosu, SatirKurallari) {
    auto haritalar = detail::ingilizce_haritalar();
    ASSERT_EQ(haritalar.size(), 13u);  // a base map and twelve update maps
    for (const SatirHatasi& h : tablo_hatalari())
        ADD_FAILURE() << h.neden << ": \"" << h.tr << "\" -> \"" << h.en << "\"";

    const detail::Tablo& tablo = detail::ingilizce_tablo();
    std::map<std::string, std::string> tr_en(tablo.begin(), tablo.end());
    EXPECT_EQ(tr_en.size(), tablo.size());
    EXPECT_EQ(tr_en["Adet"], "Qty");
    EXPECT_EQ(tr_en["Uzun zaman önce"], "Long ago");
    // the nesting log's run summary and the quote's material method each read right
    EXPECT_EQ(tr_en["Hesap: "], "Compute: ");
    EXPECT_EQ(tr_en["Hesap: Tam plaka"], "Method: Full plate");
}

// Building the table: a later map's row takes a Turkish text's place in the
// order it first came (a row given twice with one English is harmless).
TEST(DilTablosu, SonrakiHaritaIlkYeriAlir) {
    constexpr detail::Satir taban[] = {{"Adet", "Quantity"}, {"Kaydet", "Save"}};
    constexpr detail::Satir guncelleme[] = {{"Sil", "Delete"}, {"Adet", "Qty"}};
    const std::span<const detail::Satir> haritalar[] = {taban, guncelleme};
    const detail::Tablo t = detail::tablo_kur(haritalar);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], (std::pair<std::string, std::string>{"Adet", "Qty"}));
    EXPECT_EQ(t[2].first, "Sil");
}

// The checker itself: each bad row is caught for its own rule, good rows pass.
TEST(DilTablosu, KuralDenetcisi) {
    constexpr detail::Satir taban[] = {
        {"Kâr (%{0})", "Profit ({0}%)"},
        {"Kâr (%{1})", "Profit (%{1})"},                       // percent sign left before the placeholder
        {"Levha yeniden dizildi: %", "Sheet re-nested:"},     // trailing percent sign dropped
        {"Sayfa {0} / {1}", "Page {0}"},                       // a placeholder lost
        {"Yük %d, %s", "Load %s, %s"},                         // another form
        {"  Önizleme  ", "Preview  "},                         // leading blanks lost
        {"Kaydedilemedi:\n{0}", "Could not save: {0}"},        // line break lost
        {"Çizgilere\nayır", "Explode"},                        // one-word caption: allowed
        {"Genişlik (mm)", "Width (in)"},                       // unit translated
        {"Fiyat (₺)", "Price (TL)"},                           // currency sign translated
        {"▭ Dikdörtgen delik", "Rectangular hole"},            // leading symbol lost
        {"Birleştir (T)", "Join (J)"},                         // shortcut letter changed
        {"DXF dosyaları (*.dxf)", "DXF files (*.DXF)"},        // file pattern changed
        {"<b>Toplam</b><br>", "<strong>Total</strong><br>"},   // markup changed
        {"Kaydet", "Save"},
        {"Sil", "Kaydet"},                                     // English is another row's Turkish
        {"VELMORAK", "VELMORAK"},                              // brand text in the table
        {"Boş", ""},                                           // empty English
        {"Aç", "Open"},                                        // out of code-point order
        {"Ü {0} parça", "{0} {0|part|parts}"},                 // a count choice: allowed
        {"Ü {0} kopya", "{0} {1|copy|copies}"},                // a count choice of a missing placeholder
        {"Ü {} levha", "{|sheet|sheets} {}"},                  // a count choice with nothing before it
        {"Ü {0|a|b} yer", "{0|a|b} place"},                    // a count choice in Turkish
    };
    constexpr detail::Satir guncelleme[] = {{"Kaydet", "Store"}, {"Kaydet", "Save"}};  // twice in one map
    // a later map that writes another English for a row (one context would
    // read the other's), and one that repeats a row's own English
    constexpr detail::Satir sonraki[] = {{"Boş", "Empty"}, {"Çizgilere\nayır", "Explode"}};
    const std::span<const detail::Satir> haritalar[] = {taban, guncelleme, sonraki};
    std::map<std::string, std::vector<std::string>> bulunan;
    for (const SatirHatasi& h : tablo_hatalari(haritalar)) bulunan[h.tr].push_back(h.neden);
    auto var = [&](const char* tr, const char* parca) {
        for (const auto& n : bulunan[tr])
            if (n.find(parca) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(var("Kâr (%{1})", "yüzde"));
    EXPECT_TRUE(var("Levha yeniden dizildi: %", "yüzde"));
    EXPECT_TRUE(var("Sayfa {0} / {1}", "yer tutucu"));
    EXPECT_TRUE(var("Yük %d, %s", "yer tutucu"));
    EXPECT_TRUE(var("  Önizleme  ", "baştaki boşluk"));
    EXPECT_TRUE(var("Kaydedilemedi:\n{0}", "satır sonu"));
    EXPECT_TRUE(var("Genişlik (mm)", "mm"));
    EXPECT_TRUE(var("Fiyat (₺)", "₺"));
    EXPECT_TRUE(var("▭ Dikdörtgen delik", "simge"));
    EXPECT_TRUE(var("Birleştir (T)", "kısayol"));
    EXPECT_TRUE(var("DXF dosyaları (*.dxf)", "desen"));
    EXPECT_TRUE(var("<b>Toplam</b><br>", "etiket"));
    EXPECT_TRUE(var("Sil", "başka bir satırın Türkçesi"));
    EXPECT_TRUE(var("VELMORAK", "marka"));
    EXPECT_TRUE(var("Boş", "boş"));
    EXPECT_TRUE(var("Aç", "kod sırasında"));
    EXPECT_TRUE(var("Kaydet", "iki kez"));
    EXPECT_TRUE(var("Boş", "başka İngilizceyle"));
    EXPECT_TRUE(var("Ü {0} kopya", "sayı seçimi"));
    EXPECT_TRUE(var("Ü {} levha", "sayı seçimi"));
    EXPECT_TRUE(var("Ü {0|a|b} yer", "Türkçede sayı seçimi"));
    for (const char* iyi : {"Kâr (%{0})", "Çizgilere\nayır", "Ü {0} parça"}) EXPECT_TRUE(bulunan[iyi].empty()) << iyi;
}

// The kinds of text the check tool never lists.
TEST(DilTablosu, CevrilmezTurler) {
    for (const char* m : {"", "12,5", "3 mm", "1500 × 3000 mm", "kapak_sac_2mm.dxf", "*.nrp2", "DXF", "VELMORAK",
                          "CypCut", "Ctrl+S", "X Y Ø", "St37", "O2", "DKP", "/tmp/iş 1.nest", "v1.3.27", "%85",
                          "teklif@demircelik.com.tr", "→", "10min", "2.5sn", "Türkçe", "::velmorak::kutu10",
                          "Lazer kesim yerleşim ve teklif programı  ·  sürüm v1.3.27"})
        EXPECT_TRUE(cevrilmez(m)) << m;
    for (const char* m : {"Kaydet", "3 mm sac", "VELMORAK — işler", "Dosya (*.dxf) aç", "Levha {0}",
                          "Parçalar(tipler:4, seçilmiş:0)"})
        EXPECT_FALSE(cevrilmez(m)) << m;
}

// What of a shown text stayed Turkish: the whole text, or the lines of a
// caption translated in part; English texts of the table and names are not.
TEST(DilTablosu, TurkceKalanlar) {
    kur("en");
    EXPECT_EQ(turkce_kalanlar("Hiç olmayan metin", "Hiç olmayan metin"), std::vector<std::string>{"Hiç olmayan metin"});
    EXPECT_EQ(turkce_kalanlar("Kaydet\nyuvalık", "Save\nyuvalık"), std::vector<std::string>{"yuvalık"});
    EXPECT_TRUE(turkce_kalanlar("Kaydet", "Save").empty());
    EXPECT_TRUE(turkce_kalanlar("Save", "Save").empty());            // translated before it reached Tk
    EXPECT_TRUE(turkce_kalanlar("X Y Ø", "X Y Ø").empty());          // same text both sides
    EXPECT_TRUE(turkce_kalanlar("kapak_2mm.dxf", "kapak_2mm.dxf").empty());
    // English the program composed itself and handed to t() again, a word
    // cut by its card, and Turkish without a letter English lacks
    EXPECT_TRUE(turkce_kalanlar("Nesting done: 2 sheets", "Nesting done: 2 sheets").empty());
    EXPECT_TRUE(turkce_kalanlar("36.7% • 32 pa…", "36.7% • 32 pa…").empty());
    EXPECT_EQ(turkce_kalanlar("plaka adedi 2", "plaka adedi 2"), std::vector<std::string>{"plaka adedi 2"});
    EXPECT_EQ(turkce_kalanlar("DKP-2,00-Oksijen", "DKP-2,00-Oksijen"), std::vector<std::string>{"DKP-2,00-Oksijen"});
    detail::sifirla();
}

TEST(DilAyari, KayitliDil) {
    test::GeciciKlasor k;
    auto dosya = [&](const std::string& icerik) { return std::filesystem::path(k.yaz("ayarlar.json", icerik)); };
    EXPECT_EQ(kayitli_dil(std::nullopt), "tr");
    EXPECT_EQ(kayitli_dil(k / "yok.json"), "tr");
    EXPECT_EQ(kayitli_dil(dosya(R"({"dil": "en", "x": 1})")), "en");
    EXPECT_EQ(kayitli_dil(dosya(R"({"dil": "tr"})")), "tr");
    for (const char* icerik : {R"({"dil": "EN"})", R"({"dil": " en"})", R"({"dil": "de"})", R"({"dil": 1})",
                               R"({"dil": null})", R"({"dil": ["en"]})", R"({"dil": {}})", R"(["en"])", R"("en")",
                               "1", "{dil: en", "\xEF\xBB\xBF{\"dil\": \"en\"}", "{\"dil\": \"en\", \"a\": \"\xFF\"}"})
        EXPECT_EQ(kayitli_dil(dosya(icerik)), "tr") << icerik;
    std::filesystem::remove(k / "ayarlar.json");
    std::filesystem::create_directory(k / "ayarlar.json");
    EXPECT_EQ(kayitli_dil(k / "ayarlar.json"), "tr");
}

}  // namespace
}  // namespace velmorak::dil
