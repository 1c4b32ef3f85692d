// The English text table: the Turkish texts of the program, exactly as
// they reach the screen, with their English. Hand-kept data: correct and
// extend the rows in place. The table is a base map and twelve update maps
// applied in order (a later map's English wins; a new text goes to the end).
//
// Every row keeps these rules:
// - the English holds the same placeholders ("{0}", "{}", "{ad}", "{:.1f}",
//   "%s"...) as the Turkish, in any order;
// - blanks and line breaks at both ends are the same on both sides, and the
//   line breaks inside stay (but for a few one-word ribbon captions);
// - a percent sign just before a placeholder goes just after it in English
//   ("Kâr (%{0})" -> "Profit ({0}%)"); a piece ending in "%" keeps it;
// - names of other programs, the product name, units, signs, shortcut
//   letters, leading symbols and file patterns stay as they are;
// - no English text is the Turkish text of a row with other English (a
//   message box title is translated twice);
// - no row translates a brand text that is never translated (dil::HARIC).
//
// Only the rows the program's first windows need are here yet; the rest of
// the table comes with the windows that show them.
#include "ui/dil_ic.h"

#include <array>

namespace velmorak::dil::detail {

namespace {

// Map 1: base map: texts of the whole program, in code-point order of the Turkish.
constexpr Satir HARITA_1[] = {
    {"\n\nHatalar:\n", "\n\nErrors:\n"},
    {"\n\nYine de dışa aktarılsın mı?", "\n\nExport anyway?"},
    {"  (şekilli)", "  (shaped)"},
    {"  Sırala ", "  Sort "},
    {"  Tüm Planlar (", "  All Plans ("},
    {"  Önizleme  ", "  Preview  "},
    {"  •  ×{0} plaka", "  •  ×{0} plates"},
    {" Aynı yerleşimli ", " "},
    {" CypNest Dosyası ", " CypNest File "},
    {" Konum ", " Location "},
    {" dolduruluyor…", " filling…"},
    {" ×{0} plaka", " ×{0} plates"},
    {" ×{} plaka", " ×{} plates"},
    {" — {0} parça sığmadı, listeye döndü", " — {0} parts did not fit, returned to list"},
    {"'{0}' gazı için saat ücreti yok (işçilik €0 çıkar)", "No hourly rate for gas '{0}' (labour will be €0)"},
    {") diziliyor…", ")…"},
    {"90° sağa döndür (W)", "Rotate 90° right (W)"},
    {"; sığmayan {0} parça için {1} yeni sonuç açıldı", "; {1} new results opened for {0} parts that did not fit"},
    {"Ad", "Name"},
    {"Ad: A → Z", "Name: A → Z"},
    {"Ad: Z → A", "Name: Z → A"},
    {"Adet", "Quantity"},
    {"Analiz hatası: {0}", "Analysis error: {0}"},
    {"Ankraj plakası", "Anchor plate"},
    {"Aralık", "Interval"},
    {"Aralık:", "Spacing:"},
    {"Arayüz yeniden cevap veriyor (takılma ~%.1f sn).", "UI responding again (freeze ~%.1f s)."},
    {"Ayarlar yükleniyor…", "Loading settings…"},
    {"Aç", "Open"},
    {"Başlangıç noktası: {0}", "Start point: {0}"},
    {"Başlatılıyor…", "Starting…"},
    {"Belgeler", "Documents"},
    {"Bir dosya seçin.", "Choose a file."},
    {"Birleştir (T)", "Join (T)"},
    {"Boyut", "Size"},
    {"Boyut: büyük → küçük", "Size: largest → smallest"},
    {"Boyut: küçük → büyük", "Size: smallest → largest"},
    {"Değiştirildi {0}", "Modified {0}"},
    {"Değiştirilme", "Modified"},
    {"Dil değişikliği programı yeniden başlatınca geçerli olur.", "The language change takes effect after restarting the program."},
    {"Dosya adı", "File name"},
    {"Dosya aç", "Open file"},
    {"Dosya bulunamadı", "File not found"},
    {"Dosya kalıcı olarak silinsin mi?", "Delete the file permanently?"},
    {"Dosyayı sil…", "Delete file…"},
    {"Dış ölçü {} × {} mm  —  net alan {} cm²  —  {} delik", "Outer size {} × {} mm  —  net area {} cm²  —  {} holes"},
    {"Dışa aktar", "Export"},
    {"Fire payı:", "Scrap allowance:"},
    {"Fiyat ayarları", "Price settings"},
    {"Fiyat ayarlarında eksik var:\n• {0}\n\nFiyat ayarları açılsın mı?\n(Hayır: raporu bu hâliyle göster)", "Some price settings are missing:\n• {0}\n\nOpen price settings?\n(No: show the report as it is)"},
    {"Fiyat ayarları…", "Price settings…"},
    {"Fiyat teklifi", "Price quote"},
    {"G Y r", "W H r"},
    {"Genel parametreler…", "General parameters…"},
    {"Hata", "Error"},
    {"Hazır", "Ready"},
    {"Henüz kaydedilmiş bir iş yok.\n\n'Yeni yuva oluştur' ile başlayın; yerleşimi kaydettiğinizde burada görünür.", "No saved job yet.\n\nStart with 'New nest'; a layout shows here once you save it."},
    {"Hesap: ", "Compute: "},
    {"Kalınlık", "Thickness"},
    {"Kaydedilemedi:\n{0}", "Could not save:\n{0}"},
    {"Kaydet", "Save"},
    {"Kesim parametreleri", "Cutting parameters"},
    {"Kesim parametreleri hazırlanıyor…", "Preparing cutting parameters…"},
    {"Kesim: {0} m × €{1}/m", "Cutting: {0} m × €{1}/m"},
    {"Klasör", "Folder"},
    {"Klasörde göster", "Show in folder"},
    {"Klasörü aç", "Open folder"},
    {"Klasörü değiştir", "Change folder"},
    {"Kopyala", "Copy"},
    {"Kopyasını kaydet", "Save a copy"},
    {"Kopyasını oluştur…", "Make a copy…"},
    {"Kullanıcı", "User"},
    {"Kullanılabilir: {gorev} {malzeme} {kalinlik} {gaz} {tarih}", "Available: {gorev} {malzeme} {kalinlik} {gaz} {tarih}"},
    {"Kurtarma kaydı yazılamadı: %s", "Could not write recovery file: %s"},
    {"Kâr (%{0})", "Profit ({0}%)"},
    {"Köşe taşındı: ΔX {0}  ΔY {1} mm.", "Corner moved: ΔX {0}  ΔY {1} mm."},
    {"Kütüphane", "Library"},
    {"Kütüphane boş.\n\nSık kullandığınız parça çizimlerini (DXF) 'Kütüphaneye çizim ekle' ile buraya koyun; yerleşim ekranında 'Parça kütüphanesinden içe aktar' ile seçersiniz.", "The library is empty.\n\nPut the part drawings (DXF) you use often here with 'Add drawings to the library'; in the nesting window you pick them with 'Import from the part library'."},
    {"Kütüphaneden sil…", "Delete from the library…"},
    {"Kütüphaneye eklenecek çizimler", "Drawings to add to the library"},
    {"Kütüphaneye çizim ekle", "Add drawings to the library"},
    {"Kırp: tıklanan parçayı kesişimler arasında sil (R)", "Trim: delete clicked segment between intersections (R)"},
    {"Lazer kesim yerleşim ve teklif programı", "Laser cutting nesting and quotation program"},
    {"Levha yeniden dizildi: %", "Sheet re-nested: %"},
    {"Levha {} / {}  —  {} parça, %{} kullanım  ({} × {} mm)", "Sheet {} / {}  —  {} parts, {}% utilisation  ({} × {} mm)"},
    {"Levha çiz (şekilli artık plaka)…", "Draw sheet (shaped remnant plate)…"},
    {"Listeden kaldır", "Remove from the list"},
    {"Malzeme", "Material"},
    {"Malzeme Birim Fiyatı (₺)", "Material Unit Price (₺)"},
    {"Malzeme:", "Material:"},
    {"Masaüstü", "Desktop"},
    {"Otomatik", "Auto"},
    {"Paralel yuva hazır: %d işçi, %s", "Parallel nesting ready: %d workers, %s"},
    {"Parça Aç — {0}", "Open Part — {0}"},
    {"Parça kütüphanesi", "Part library"},
    {"Parça kütüphanesi hazırlanıyor…", "Preparing part library…"},
    {"Parça kütüphanesi klasörü", "Part library folder"},
    {"Parça türleri — seçin", "Part types — choose one"},
    {"Sayfa {0} / {1}", "Page {0} / {1}"},
    {"Serbest\nbırakma", "Explode\npolylines"},
    {"Serbest bırakma", "Explode"},
    {"Seçili konturların kesim yönünü çevir", "Reverse cut direction of selected contours"},
    {"Seçili parçaya telafi ver… (yalnız bu kopya)", "Give compensation to selected part… (this copy only)"},
    {"Sil", "Delete"},
    {"Silinemedi:", "Could not delete:"},
    {"Son ayarlarla hızlı başlat", "Quick start with the last settings"},
    {"Son dosyalar", "Recent files"},
    {"Stokta {0} için {1} plaka var; en fazla {2} olabilir.", "Stock has {1} plates for {0}; maximum is {2}."},
    {"Sıra bağlandı: {0}. yerleşimden hemen sonra {1}. yerleşim.", "Order linked: layout {1} right after layout {0}."},
    {"Sırala", "Sequence"},
    {"Tarih: eski → yeni", "Date: oldest → newest"},
    {"Tarih: yeni → eski", "Date: newest → oldest"},
    {"Tek parça\nyap", "Make one\npart"},
    {"Temizle", "Clear"},
    {"Tümü", "All"},
    {"Tür", "Type"},
    {"Tür: A → Z", "Type: A → Z"},
    {"Tür: Z → A", "Type: Z → A"},
    {"Uzun zaman önce", "A long time ago"},
    {"Uzunluk  Yön°", "Length  Direction°"},
    {"VELMORAK Yerleşim", "VELMORAK Layout"},
    {"X Y Ø", "X Y Ø"},
    {"Yeni yuva oluştur", "New nest"},
    {"Yeni yuva oluştur…", "New nest…"},
    {"Yeni yuvaya ekle", "Add to a new nest"},
    {"Yerleşim planları çizilemedi:\n{0}", "Could not draw layout plans:\n{0}"},
    {"Yerleşim projesi", "Layout project"},
    {"Yerleşim {} ({:.0f}x{:.0f})", "Layout {} ({:.0f}x{:.0f})"},
    {"Yük.", "Ht."},
    {"adet", "pcs"},
    {"ara", "search"},
    {"hatalı — alınmayacak", "has errors — not imported"},
    {"hepsi tanımlandı", "all recognized"},
    {"{0} / {1} çizim okundu", "{0} / {1} drawings read"},
    {"{0} mm ofsette bir kontur kayboluyor (delik çok küçük / parça çok ince). Ofset yapılmadı.", "At {0} mm offset a contour disappears (hole too small / part too thin). Offset not applied."},
    {"{0} saat", "{0} h"},
    {"{0} tanımlanmamış", "{0} unrecognized"},
    {"{0} × {1} · {2} kopya (planlanan adet: {3})", "{0} × {1} · {2} copies (planned qty: {3})"},
    {"{0}: adet {1} → {2} yapıldı (dizi).", "{0}: qty {1} → {2} (array)."},
    {"{}. ve {}. delik üst üste biniyor.", "Holes {} and {} overlap."},
    {"Çizim (", "Drawing ("},
    {"Çizimler okunuyor", "Reading drawings"},
    {"Çizimlerden (DXF) yeni yuva…", "New nest from drawings (DXF)…"},
    {"Çizimleri seçin", "Choose drawings"},
    {"Çıkış", "Exit"},
    {"Önizleme", "Preview"},
    {"Önizleme hazırlanıyor…", "Preparing preview…"},
    {"Önizleme yok", "No preview"},
    {"İndirilenler", "Downloads"},
    {"İptal", "Cancel"},
    {"İptal ediliyor…", "Cancelling…"},
    {"İç yarıçap (0 = dilim) (mm)", "Inner radius (0 = sector) (mm)"},
    {"İşçilik Birim Fiyatları (€)", "Labor Unit Prices (€)"},
    {"Şekli\ndeğiştir", "Change\nshape"},
    {"… (+{0})", "… (+{0})"},
    {"▭ Dikdörtgen delik", "▭ Rectangular hole"},
    {"● Açık", "● On"},
    {"✓ 90° döndürülünce sığıyor", "✓ Fits when rotated 90°"},
    {"✔  Tamam(O)", "✔  OK(O)"},
};

// Map 2: short words and corrections for several windows.
constexpr Satir HARITA_2[] = {
    {"Sol alt", "Bottom left"},
    {"Sağ alt", "Bottom right"},
    {"Sol üst", "Top left"},
    {"Sağ üst", "Top right"},
    {"TOPLAM", "TOTAL"},
    {"KDV", "VAT"},
    {"KDV (%)", "VAT (%)"},
    {"Bugün", "Today"},
    {"Dün", "Yesterday"},
    {"Bu hafta", "This week"},
    {"Geçen hafta", "Last week"},
    {"Bu ay", "This month"},
    {"Geçen ay", "Last month"},
    {"Bu yıl", "This year"},
    {"Uzun zaman önce", "Long ago"},
    {"DXF Dosyası", "DXF File"},
    {"CypCut Laser Cutting dosyası", "CypCut Laser Cutting file"},
    {"Dosya klasörü", "File folder"},
    {"Adet", "Qty"},
    {"Genel parametreler…", "General params…"},
    {"{0}: adet {1} → {2} yapıldı (dizi).", "{0}: qty {1} → {2} placed (array)."},
    {"{0} tanımlanmamış", "{0} undefined"},
    {"hepsi tanımlandı", "all defined"},
    // the machine-style import window
    {"İthalat kısmı", "Import parts"},
    {"Konum", "Location"},
    {"Tarihe göre grupla", "Group by date"},
    {"Doğrudan", "Direct"},
    {"yuva arayüzü", "nesting interface"},
    {"işlem öncesi çizim", "pre-processing drawing"},
    {"Hızlı erişim", "Quick access"},
    {"Kitaplıklar", "Libraries"},
    {"Bu bilgisayar", "This PC"},
    {"Ağ", "Network"},
    {"Değiştirme tarihi", "Date modified"},
    {"Dosya türü", "File type"},
    {"dxf çizim birimleri:", "dxf drawing units:"},
    {"Metrik", "Metric"},
    {"İmparatorluk", "Imperial"},
    {"birim formatını dosyadan", "unit format from file"},
    {"DXF dosyaları (*.dxf)", "DXF files (*.dxf)"},
    {"CypCut dosyaları (*.lxds)", "CypCut files (*.lxds)"},
    {"Klasör bulunamadı:", "Folder not found:"},
    {"Klasör okunamadı:", "Folder could not be read:"},
    {"Yeni klasör", "New folder"},
    {"Klasör adı:", "Folder name:"},
    {"Tamam", "OK"},
    {"Yerel Disk", "Local Disk"},
    {"Klasör adı bir yol olamaz: tam yol ya da \"..\" kullanılamaz.",
     "A folder name cannot be a path: no full path and no \"..\"."},
    {"Ağ konumuna gitmek için Konum kutusuna \\\\sunucu\\paylaşım yazıp Enter'a basın.",
     "To go to a network location, type \\\\server\\share in the Location box and press Enter."},
};

// Map 3: the price tool.
constexpr std::array<Satir, 0> HARITA_3{};

// Map 4: pricing.
constexpr Satir HARITA_4[] = {
    {"Hesap: ", "Method: "},
};

// Map 5: the standard-part dialog and the sketch editor.
constexpr std::array<Satir, 0> HARITA_5{};

// Map 6: the sketch editor's help lines.
constexpr std::array<Satir, 0> HARITA_6{};

// Map 7: sort choices, import review, compensation of single copies, drawing-editor commands.
constexpr Satir HARITA_7[] = {
    {"Sırala", "Sort"},
    {"Seçili konturların kesim yönünü çevir", "Reverse the cut direction of the selected contours"},
    {"Kırp: tıklanan parçayı kesişimler arasında sil (R)", "Trim: delete the clicked piece between intersections (R)"},
};

// Map 8: the drawing editor's ribbon captions.
constexpr Satir HARITA_8[] = {
    {"Çizgilere\nayır", "Explode"},
    {"Yeniden\ngrupla", "Regroup"},
};

// Map 9: the array summary.
constexpr std::array<Satir, 0> HARITA_9{};

// Map 10: snap-point names and drag messages.
constexpr std::array<Satir, 0> HARITA_10{};

// Map 11: the compaction commands.
constexpr std::array<Satir, 0> HARITA_11{};

// Map 12: DXF wording.
constexpr std::array<Satir, 0> HARITA_12{};

// Map 13: the label of a single copy's own compensation.
constexpr std::array<Satir, 0> HARITA_13{};

constexpr std::span<const Satir> HARITALAR[] = {
    HARITA_1, HARITA_2, HARITA_3, HARITA_4, HARITA_5, HARITA_6, HARITA_7, HARITA_8, HARITA_9, HARITA_10, HARITA_11, HARITA_12, HARITA_13,
};

}  // namespace

Tablo tablo_kur(std::span<const std::span<const Satir>> haritalar) {
    Tablo t;
    std::unordered_map<std::string_view, std::size_t> yer;
    for (std::span<const Satir> h : haritalar)
        for (const auto& [tr, en] : h) {
            auto [it, yeni] = yer.emplace(tr, t.size());
            if (yeni)
                t.emplace_back(std::string(tr), std::string(en));
            else
                t[it->second].second = std::string(en);
        }
    return t;
}

std::span<const std::span<const Satir>> ingilizce_haritalar() {
    return HARITALAR;
}

const Tablo& ingilizce_tablo() {
    static const Tablo t = tablo_kur(HARITALAR);
    return t;
}

}  // namespace velmorak::dil::detail
