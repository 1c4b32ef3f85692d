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
