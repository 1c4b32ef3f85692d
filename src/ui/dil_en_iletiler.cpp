// Map 12 of the English table (see dil_en.cpp for the rules every row
// keeps): DXF wording and the messages the layers below the windows compose
// for a person (the drawing check's findings, the cutting plan, the nesting
// engine, the job file). Such a message is written as a template with
// numbered placeholders and filled after translation (t_doldur, core/dil.h),
// so the row here is its whole text.
#include "ui/dil_ic.h"

namespace velmorak::dil::detail {

namespace {

constexpr Satir HARITA_12[] = {
    {"m/dk", "m/min"},
    {"Özel rapor", "Custom report"},
    {"{0} — {1} parça türü, {2} adet", "{0} — {1} part {1|type|types}, {2} pcs"},
    {"Ekran dar: şerit menü yazıları küçültüldü ({0} > {1} piksel).",
     "Narrow screen: the ribbon's texts were made smaller ({0} > {1} pixels)."},
    // The import review window.
    {"{0} parça  •  {1}", "{0} {0|part|parts}  •  {1}"},
    {"{0} dosyada hata var (kırmızı). Sağdaki Sorunlar listesinde açıklamaya tıklayın: hatanın yerine gidilir. Dosyaya tıklayınca tek başına açılır.",
     "Files with errors (red): {0}. Click a description in the Issues list on the right to go to the error. Click a file to open it alone."},
    {"{0} çizim — hatalı parça yok. Dosyaya tıklayınca tek başına açılır.",
     "Drawings: {0} — no faulty parts. Click a file to open it alone."},
    {"Dış dosyalar ({0}) içe aktarılırken orijinal çizim burada optimize edilir.",
     "Outside files ({0}) are optimised here as the original drawing is imported."},
    // The price tool.
    {"Ortalama Kullanım: %{0}", "Average Utilisation: {0}%"},
    {"⚠ Bu dosya türünde ({0}) kesim süresi bilgisi yok — fiyat hesaplanamıyor. Sadece malzeme bilgisi gösteriliyor.",
     "⚠ This file type ({0}) has no cutting time — no price can be computed. Only the material figures are shown."},
    // The job report's headings (CSV and XLSX).
    {"İstenen adet", "Qty asked"},
    {"Eksik", "Missing"},
    {"Alan (cm²)", "Area (cm²)"},
    {"Kesim/adet (m)", "Cut/pc (m)"},
    {"Delme/adet", "Pierces/pc"},
    {"Malzeme (TL)", "Material (TL)"},
    // The file chooser's preview summary.
    {"{0} parça   •   {1}", "{0} {0|part|parts}   •   {1}"},
    {"✖ {0} hata", "✖ {0} {0|error|errors}"},
    {"⚠ {0} uyarı", "⚠ {0} {0|warning|warnings}"},
    // The recovery window and the drawing editor's title.
    {"   ({0} klasörü)", "   ({0} folder)"},
    {"{0}-Parçası - VELMORAK", "Part {0} - VELMORAK"},
    // The drawing editor's warnings before the parts are taken.
    {"Tanımlı parçaların içinde {0} hata var (kapanmayan kesim çizgisi vb.).",
     "Inside the defined parts there {0|is|are} {0} {0|error|errors} (cut line not closed etc.)."},
    {"Deliklerin içinde / üstünde {0} çizim var (iç içe daire, merkez işareti…).",
     "Inside / on the holes there {0|is|are} {0} {0|drawing|drawings} (nested circles, centre marks…)."},
    {"Parçanın içinde kesim türünde {0} kapanmayan çizgi var. İşaretleme / tabaka yapın, kapatın ya da silin.",
     "Inside the part there {0|is|are} {0} unclosed cut {0|line|lines}. Make {0|it|them} marking / film, close or delete {0|it|them}."},
    {"Deliklerin içinde {0} çizim var (iç içe daire, merkez işareti…). Önce silin; havşa / diş deliğinde lazerin keseceği daireyi bırakın.",
     "Inside the holes there {0|is|are} {0} {0|drawing|drawings} (nested circles, centre marks…). Delete {0|it|them} first; for a countersink / thread hole keep the circle the laser cuts."},
    // Messages of the nesting window composed with counts (matched whole or
    // piece by piece at the choke point).
    {"{0}: yeni şekliyle {1} kopya başka parçaya / plaka kenarına çakışıyor — kontrol edin.",
     "{0}: with its new shape {1} {1|copy overlaps|copies overlap} another part / the plate edge — check {1|it|them}."},
    {"Yalnız seçili {0} parçaya uygulanır; aynı parçanın diğer kopyaları ve genel ayar değişmez.",
     "Applies only to the {0} selected {0|part|parts}; other copies of the same part and the general setting stay unchanged."},
    {"Artık yolu ({0}): {1} yerleşimde oluşturuldu. Artık plakaları 'Artık plakaları dışa aktar' ile stoğa / dosyaya alınabilir.",
     "Remnant path ({0}): made in {1} {1|layout|layouts}. Remnant plates can be taken to stock / a file with 'Export remnant plates'."},
    {"{0} dosya kaydedildi:", "{0} {0|file|files} saved:"},
    {"{0} DXF kaydedildi:", "{0} DXF {0|file|files} saved:"},
    {"{0} çizim kontrol sayfasında açılıyor.", "Opening {0} {0|drawing|drawings} in the check page."},
    {"{0} çizim kontrol sayfasında açılıyor ({1} dosyada hata var).",
     "Opening {0} {0|drawing|drawings} in the check page ({1} {1|file has|files have} errors)."},
    {"Sonuç{0}: plaka {1} — %{2}, {3} parça", "Result{0}: plate {1} — {2}%, {3} {3|part|parts}"},
    {"Sonuç{0}: plaka {1}", "Result{0}: plate {1}"},
    {"%{0}, {1} parça", "{0}%, {1} {1|part|parts}"},
    {"sığmayan {0} parça için {1} yeni sonuç açıldı",
     "{1} new {1|result|results} opened for {0} {0|part|parts} that did not fit"},
    {"{0} parça dizilemedi (plaka stoğu yetmedi)", "{0} {0|part|parts} could not be nested (plate stock ran short)"},
    {"listede dizilmemiş görünür", "shown as unnested in the list"},
    {"{0} (ortak kenar grupları kaldırıldı)", "{0} (common-edge groups removed)"},
    {"{0} konturda giriş komşu parçaya değeceği için kısaltıldı / kaldırıldı. Bu konturlarda başlangıç noktasını elle seçebilirsiniz.",
     "{0} {0|contour|contours} had {0|its|their} lead-in shortened / removed because it would touch a neighbouring part. You can choose the start point of {0|this contour|these contours} by hand."},
    // The drawing check's findings.
    {"Deliğin içinde kapalı çizim ({0} × {1} mm) — kesilirdi. Sil (gerçek parçaysa 'Ayrı parça')",
     "Closed drawing inside a hole ({0} × {1} mm) — would be cut. Delete (if it is a real part, 'Own part')"},
    {"Delikte iç içe iki daire (Ø{0} içte) — havşa / diş çizimi. 'Havşa / diş: iç daireleri kes' (dıştaki silinir) ya da 'Sil' (içteki silinir)",
     "Two nested circles in a hole (Ø{0} inside) — a countersink / thread drawing. 'Countersink: cut inner circles' (the outer is deleted) or 'Delete' (the inner is deleted)"},
    {"{0}: {1} adet kapanmayan çizgi hiçbir parçanın içinde değil — yok sayıldı.",
     "{0}: {1} unclosed {1|line lies|lines lie} inside no part — ignored."},
    {"{0}: parça içinde kapanmayan çizgiler var (işaretleme/yazı olabilir) — kesim uzunluğuna eklendi.",
     "{0}: unclosed lines inside a part (may be marking/text) — added to the cutting length."},
};

}  // namespace

std::span<const Satir> iletiler_haritasi() {
    return HARITA_12;
}

}  // namespace velmorak::dil::detail
