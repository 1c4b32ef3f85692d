// Map 12 of the English table (see dil_en.cpp for the rules every row
// keeps): DXF wording and the messages the layers below the windows compose
// for a person (the drawing check's findings, the cutting plan, the nesting
// engine, the job file). Such a message is written as a template with
// numbered placeholders and filled after translation (t_doldur, core/dil.h),
// so the row here is its whole text.
#include "ui/dil_ic.h"

namespace velmorak::dil::detail {

namespace {

// Pairs each Turkish text, first, with its English wording, second, and hands the whole table out
// as one read-only span. Placeholders carry over by name, not position, so the English may reorder
// them: "%{0}, {1} parça" becomes "{0}%, {1} {1|part|parts}", which reads "85%, 1 part" or "85%, 4
// parts". Names such as {ad}, {dosya} and {katman} must be spelled alike on both sides, while bare
// {} marks have no number and must keep their order. Leading spaces, commas and line breaks belong
// to the text, because some rows are pieces joined to others: "soluna" supplies "left" for the
// message about pushing a part to the plate's edge.
constexpr Satir HARITA_12[] = {
    {"m/dk", "m/min"},
    {"Özel rapor", "Custom report"},
    {"Teklif", "Quote"},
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
    {"{ad}: yeni şekliyle {0} kopya başka parçaya / plaka kenarına çakışıyor — kontrol edin.",
     "{ad}: with its new shape {0} {0|copy overlaps|copies overlap} another part / the plate edge — check {0|it|them}."},
    {"Yalnız seçili {0} parçaya uygulanır; aynı parçanın diğer kopyaları ve genel ayar değişmez.",
     "Applies only to the {0} selected {0|part|parts}; other copies of the same part and the general setting stay unchanged."},
    {"Artık yolu ({0}): {1} yerleşimde oluşturuldu. Artık plakaları 'Artık plakaları dışa aktar' ile stoğa / dosyaya alınabilir.",
     "Remnant path ({0}): made in {1} {1|layout|layouts}. Remnant plates can be taken to stock / a file with 'Export remnant plates'."},
    {"{0} dosya kaydedildi:", "{0} {0|file|files} saved:"},
    {"{0} DXF kaydedildi:", "{0} DXF {0|file|files} saved:"},
    {"{0} çizim kontrol sayfasında açılıyor.", "Opening {0} {0|drawing|drawings} in the check page."},
    {"{0} çizim kontrol sayfasında açılıyor ({1} dosyada hata var).",
     "Opening {0} {0|drawing|drawings} in the check page ({1} {1|file has|files have} errors)."},
    {"Sonuç{0}: plaka {ad} — %{1}, {2} parça", "Result{0}: plate {ad} — {1}%, {2} {2|part|parts}"},
    {"Sonuç{0}: plaka {ad}", "Result{0}: plate {ad}"},
    {"%{0}, {1} parça", "{0}%, {1} {1|part|parts}"},
    {"sığmayan {0} parça için {1} yeni sonuç açıldı",
     "{1} new {1|result|results} opened for {0} {0|part|parts} that did not fit"},
    {"{0} parça dizilemedi (plaka stoğu yetmedi)", "{0} {0|part|parts} could not be nested (plate stock ran short)"},
    {"listede dizilmemiş görünür", "shown as unnested in the list"},
    {"{0} (ortak kenar grupları kaldırıldı)", "{0} (common-edge groups removed)"},
    {"Telafi seçili {0} parçaya uygulandı.", "Compensation applied to {0} selected {0|part|parts}."},
    {"Telafi seçili {0} parçadan silindi.", "Compensation removed from {0} selected {0|part|parts}."},
    {"Telafi geçerli yerleşime uygulandı.", "Compensation applied to the current layout."},
    {"Telafi geçerli yerleşimden silindi.", "Compensation removed from the current layout."},
    {"Telafi tüm yerleşimlere uygulandı.", "Compensation applied to all layouts."},
    {"Telafi tüm yerleşimlerden silindi.", "Compensation removed from all layouts."},
    {"{ad} ({0} kaldı): yerleştirmek için yeşil gösterilen yerde sol tıklayın (W/S 90°, A/D açı adımı, M ayna; Ctrl: yapışma ve denetim kapalı; Esc: iptal).",
     "{ad} ({0} left): left-click where shown green to place (W/S 90°, A/D angle step, M mirror; Ctrl: snap and check off; Esc: cancel)."},
    {"{ad}: adet {0}'e yükseltildi (listede kalan yoktu).", "{ad}: quantity raised to {0} (none was left in the list)."},
    {"{ad} yerleştirildi. Listedeki bütün parçalar dizildi.", "{ad} placed. Every part of the list is nested."},
    {"Seçili parça plakanın {0} yaslanamadı: o tarafta boş yer yok.",
     "The selected part could not be pushed to the plate's {0}: no free place on that side."},
    {"soluna", "left"},
    {"sağına", "right"},
    {"altına", "bottom"},
    {"üstüne", "top"},
    {"{0}: {1} kopya eklendi.", "{0}: {1} {1|copy|copies} added."},
    {"Ortak kenar dizisi", "Common-edge array"},
    {"{ad}: duraklama eklendi.", "{ad}: pause added."},
    {"{ad}: duraklama kaldırıldı.", "{ad}: pause removed."},
    {"{ad}: {0} eklendi ({1}; aynı parçaların hepsine).", "{ad}: {0} added ({1}; to all identical parts)."},
    {"{ad}: elle {0} silindi (aynı parçaların hepsinden).", "{ad}: manual {0} deleted (from all identical parts)."},
    {"delik {0}", "hole {0}"},
    {"{dosya} hatalı, alınmadı.", "{dosya} is faulty, not taken."},
    {"{ad} parça kütüphanesine eklendi: {dosya}", "{ad} added to the part library: {dosya}"},
    {"{ad}: parça düzenlendi.", "{ad}: part edited."},
    {"Yuva görevi güncellendi: {0}, {1} plaka türü.", "Nest task updated: {0}, {1} plate {1|type|types}."},
    {"{ad}: aktif levhada yer yok.", "{ad}: no place on the active sheet."},
    {"{ad}: adet {0}", "{ad}: quantity {0}"},
    {"{0} yerleşim kaldırıldı (tüm yerleşimlerden); parçalar listeye döndü.",
     "{0} {0|layout|layouts} removed (from all layouts); the parts went back to the list."},
    {"{0} yerleşim kaldırıldı (geçerli yerleşimden); parçalar listeye döndü.",
     "{0} {0|layout|layouts} removed (from the current layout); the parts went back to the list."},
    {"Manuel kesim sırası kaydedildi ({0} parça; kalanlar en yakın sırayla).",
     "Manual cut order saved ({0} {0|part|parts}; the rest in nearest order)."},
    {"⚠ Bırakılan yer dolu; en yakın boş yer {0} mm uzakta olduğu için parça eski yerine döndü. Boş bir yere bırakın ya da yapışmayı (Yapış) kapatın.",
     "⚠ The drop place is taken; the nearest free place is {0} mm away, so the part went back to its old place. Drop it on a free place or turn snapping (Snap) off."},
    {"{ad}: levhada boş yer yok.", "{ad}: no free place on the sheet."},
    {"Seçili {0} parçaya özel telafi: dış {1} mm, delik {2} mm ({3}).",
     "Own compensation on {0} selected {0|part|parts}: outer {1} mm, hole {2} mm ({3})."},
    {"{0} artık plaka stoğa eklendi ve '{1}' klasörüne DXF olarak yazıldı.",
     "{0} remnant {0|plate|plates} added to stock and written as DXF to the folder '{1}'."},
    {"İskelet kırıldı: {0} kesim çizgisi ({1}).", "Skeleton broken: {0} cut {0|line|lines} ({1})."},
    {"{0}: hiçbir kopya sığmadı.", "{0}: no copy fitted."},
    {"{0} parçanın adedi değişti ({1} {2}).", "Quantity of {0} {0|part|parts} changed ({1} {2})."},
    {"{ad}: hiçbir yerleşimde yok.", "{ad}: in no layout."},
    {"{0} parçanın yuva açısı {1}° döndü.", "Nesting angle of {0} {0|part|parts} turned {1}°."},
    {"{0} parçanın yuva açısı en iyi açıya alındı.", "Nesting angle of {0} {0|part|parts} set to the best angle."},
    {"{ad}: {0} parçaya bölündü.", "{ad}: split into {0} {0|part|parts}."},
    {"{0} tüm yerleşimlere uygulandı.", "{0} applied to all layouts."},
    {"{0} geçerli yerleşime uygulandı.", "{0} applied to the current layout."},
    {"{0} tüm yerleşimlerden temizlendi.", "{0} cleared from all layouts."},
    {"{0} geçerli yerleşimden temizlendi.", "{0} cleared from the current layout."},
    {"{0} {1} parça türünden temizlendi.", "{0} cleared from {1} part {1|type|types}."},
    {"Mevcut sonuç ayarlandı: {0}.", "Current result adjusted: {0}."},
    {"aralık {0} mm ({1} parça taşındı)", "gap {0} mm ({1} {1|part|parts} moved)"},
    {"{0} iç parça ortalandı", "{0} inner {0|part|parts} centred"},
    {"kesim {0} m • {1} delme • {2} sn", "cut {0} m • {1} {1|pierce|pierces} • {2} s"},
    {"{0} co-edge grubunun kesişimlerine mikro bağlantı eklendi.",
     "Micro-joints added at the crossings of {0} common-edge {0|group|groups}."},
    {"Otomatik sıralama ({0}) tüm yerleşimlere uygulandı.", "Automatic sequencing ({0}) applied to all layouts."},
    {"Otomatik sıralama ({0}) geçerli yerleşime uygulandı.", "Automatic sequencing ({0}) applied to the current layout."},
    {"Gelişmiş sıralama durumu açık: co-edge grupları parça parça sıralanır.",
     "Advanced sequencing on: common-edge groups are sequenced part by part."},
    {"Gelişmiş sıralama durumu kapatıldı.", "Advanced sequencing turned off."},
    {"Çizgiyle {0} mikro bağlantı eklendi (aynı parçaların hepsine).",
     "{0} {0|micro-joint|micro-joints} added along the line (to all identical parts)."},
    {"Otomatik yuvada co-edge açık.", "Common edge in automatic nesting: on."},
    {"Otomatik yuvada co-edge kapalı.", "Common edge in automatic nesting: off."},
    {"G-kodu şablonu bulunamadı: \"{0}\"; \"{1}\" kullanılıyor.", "G-code template not found: \"{0}\"; using \"{1}\"."},
    {"Yerleşmeyen parçalar:", "Parts not placed:"},
    {"Şu DXF dosyaları bulunamadı:", "These DXF files were not found:"},
    {"G-kodu şablonu kaydedilemedi:", "Could not save the G-code template:"},
    {"{0} dosya gönderildi:", "{0} {0|file|files} sent:"},
    {"{0} DWG dosyası alınmadı.", "{0} DWG {0|file|files} not taken."},
    {"{0} artık için 100 mm'den büyük boş alan yok.", "No free area larger than 100 mm for a {0} remnant."},
    // Dialogs and the drawing editor.
    {"{0} tipli parçalar, Toplamda {1}", "{0} part {0|type|types}, {1} in total"},
    {"Toplamda {0} hata, {1} grafik parça olarak tanımlanmadı,",
     "In total {0} {0|error|errors}, {1} {1|graphic|graphics} not defined as parts,"},
    {"Dosyada {0} katman parametresi vardı; hepsi kütüphaneye eklendi, ilki bu katmana yüklendi.",
     "The file held {0} layer {0|parameter|parameters}; all were added to the library, the first loaded into this layer."},
    {"{0} parametre kaydedildi.", "{0} {0|parameter|parameters} saved."},
    {"{0} mm bu köşeye sığmıyor (kenarlar kısa).", "{0} mm does not fit this corner (the edges are short)."},
    {"{0}: {1} çizgi seçildi.", "{0}: {1} {1|line|lines} selected."},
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
    // The nesting window's log, status line and menus.
    {"{0} G-kodu dosyası ({1}) kaydedildi: {dosya}", "{0} G-code {0|file|files} ({1}) saved: {dosya}"},
    {"{0} makine dosyası ({1}) kaydedildi: {dosya}", "{0} machine {0|file|files} ({1}) saved: {dosya}"},
    {"ISO / Fanuc lazer", "ISO / Fanuc laser"},
    {"FSCUT / CypCut G-kodu", "FSCUT / CypCut G-code"},
    {"Telafi no (D)", "Compensation no. (D)"},
    {"Sonuç{0}: plaka adedi {1} — istenenden fazla dizilen: {ad}",
     "Result{0}: plate count {1} — nested beyond the quantity asked: {ad}"},
    {"Sonuç{0}: plaka adedi {1}", "Result{0}: plate count {1}"},
    {"Dizilim bitti: {0} levha, ortalama %{1} kullanım", "Nesting done: {0} {0|sheet|sheets}, average {1}% utilisation"},
    {", {0} ortak kenar grubu", ", {0} common-edge {0|group|groups}"},
    {", rulo: {0} parça kesildi", ", roll: {0} {0|part|parts} cut"},
    // the run summary's screening part (after "N cores + "), with its reason when it turned itself off
    {"{0} taraması {1} sıra, {2}", "{0} screening: {1} {1|order|orders}, {2}"},
    {"{0} taraması {1} sıra ({2}), {3}", "{0} screening: {1} {1|order|orders} ({2}), {3}"},
    {"ekran kartı taraması kapandı (yaklaşık {0} ms ≥ kesin/3 {1} ms)",
     "graphics card screening turned off (approx. {0} ms ≥ exact/3 {1} ms)"},
    {"Boş yerleşim: {ad}  {0} × {1}", "Empty layout: {ad}  {0} × {1}"},
    {"Özel telafi: dış {0} mm, delik {1} mm", "Own compensation: outer {0} mm, hole {1} mm"},
    {"ÖLÇÜM: {0} mm   (ΔX {1}   ΔY {2})   — yeni ölçüm için tıklayın, Esc ile çık",
     "MEASURE: {0} mm   (ΔX {1}   ΔY {2})   — click for a new measurement, Esc to leave"},
    // The drawing editor's log, canvas and forms.
    {"{0} çizgi eklendi.", "{0} {0|line|lines} added."},
    {"{0} eklendi.", "{0} added."},
    {"çizgi", "line"},
    {"yay", "arc"},
    {"daire Ø{0}", "circle Ø{0}"},
    {"dikdörtgen {0}x{1}", "rectangle {0}x{1}"},
    {"{0} kenarlı çokgen", "{0}-sided polygon"},
    {"yazı '{0}'", "text '{0}'"},
    {"Çokgen en çok {0} kenarlı olabilir.", "A polygon can have at most {0} sides."},
    {"Dizi çok büyük: {0} yeni çizgi olurdu (en çok {1}).", "Array too large: it would make {0} new lines (at most {1})."},
    {"uç", "end"},
    {"köşe", "corner"},
    {"orta", "mid"},
    {"merkez", "centre"},
    {"{0} kontur {1} mm ofsetlendi ({2} köşe).", "{0} {0|contour|contours} offset by {1} mm ({2} corners)."},
    {"{0} kontur {1} mm ofsetlendi ({2} köşe). Bölünen konturların {3} ek parçası da tutuldu.",
     "{0} {0|contour|contours} offset by {1} mm ({2} corners). {3} extra {3|piece|pieces} of the split contours kept too."},
    {"keskin", "sharp"},
    {"yuvarlak", "round"},
    {"{0} mm bu köşeye sığmıyor", "{0} mm does not fit this corner"},
    {"önizleme yok ({0})", "no preview ({0})"},
    {"TABAKA KALDIRMA (ilk katman)", "FILM REMOVAL (first layer)"},
    {"ARKA PLAN (kesilmez)", "BACKGROUND (not cut)"},
    {"MARKALAMA (son katman)", "MARKING (last layer)"},
    {"{0} mm'den küçükler", "smaller than {0} mm"},
    {"genel ayar", "general setting"},
    {"Telafi — bu parça", "Compensation — this part"},
    {"kesilmemiş", "uncut"},
    // Dialogs.
    {"Geri al / ileri al", "Undo / redo"},
    {"Katman parametreleri", "Layer parameters"},
    // The quote PDF.
    {"Kesim (m/ad.)", "Cut (m/pc)"},
    {"Delme/ad.", "Pierces/pc"},
    {"Bilinmiyor", "Unknown"},
    {"Yerleşim {0} ({1}x{2})", "Layout {0} ({1}x{2})"},
    // The nesting window's cards, price summary and the import review.
    {"%{0} • {1} parça", "{0}% • {1} {1|part|parts}"},
    {"Hurda / saat", "Scrap / hour"},
    {"%{0} kullanım", "{0}% utilisation"},
    {"Markalama {0} dk", "Marking {0} min"},
    {"Tabaka kaldırma {0} dk", "Film removal {0} min"},
    {"Soğutma noktaları {0} dk", "Cooling points {0} min"},
    {"Levha hazırlığı {0} dk", "Sheet set-up {0} min"},
    // The drawing editor's status bar, view menu and part page.
    {"hareket et dış", "move outside"},
    {"  ince ayarlama", "  fine adjustment"},
    {"Uç noktaları göster", "Show end points"},
    {"Çizgi yön okları", "Line direction arrows"},
    {"Yüzük kesimi", "Ring cut"},
    {"Yüzük kesimi henüz yok", "Ring cut not available yet"},
    {"Seçili çizgileri bu renge (kesim katmanı {0}) al", "Move the selected lines to this colour (cutting layer {0})"},
    // The help of taking parameters from the machine.
    {
    "Makinenin kesim parametrelerini programa almak\n"
    "\n"
    ".fsm dosyaları üretici tarafından şifrelenmiştir; içleri yalnızca aynı üreticinin\n"
    "(OEM) CypCut sürümüyle açılabilir. Bu yüzden değerler .lxds üzerinden alınır:\n"
    "\n"
    "1) Makineyi satan firmadan makinedeki CypCut'ın OEM kurulum dosyasını isteyin ve\n"
    "   ofis bilgisayarına kurun (kart olmadan Demo modunda açılır).\n"
    "   Ya da bu adımları doğrudan makinenin bilgisayarında yapın.\n"
    "\n"
    "2) CypCut'ta: Katman ▸ parametre penceresi ▸ 📂 ile .fsm dosyasını katmana yükleyin.\n"
    "\n"
    "3) Küçük bir şekil çizin (örneğin bir kare) ve Dosya ▸ Kaydet ile .lxds olarak kaydedin.\n"
    "   Her .fsm için bir .lxds; hepsini aynı klasöre koyabilirsiniz.\n"
    "\n"
    "4) Bu programda: Kütüphane ▸ \"Klasörden toplu içe aktar…\" ile klasörü seçin.\n"
    "   Hız, kademeli delme, gecikmeler, güç eğrisi… hepsi okunur. Aynı ada sahip kayıt\n"
    "   varsa güncellenir, çoğalmaz.\n"
    "\n"
    "İsterseniz .fsm dosyalarını \".fsm adıyla bağla…\" ile önceden listeye ekleyebilirsiniz;\n"
    "makineye giden dosyada .fsm adı yazılır, değerler .lxds gelince dolar.\n"
    "\n"
    "Kaynak: Bochu (Friendess) — \"Can not read the material library of other manufactures\".",
    "Taking the machine's cutting parameters into the program\n"
    "\n"
    ".fsm files are encrypted by the maker; only the same maker's\n"
    "(OEM) CypCut version can open them. So the values are taken through .lxds:\n"
    "\n"
    "1) Ask the firm that sold the machine for the OEM installer of the machine's CypCut and\n"
    "   install it on the office computer (without the card it opens in Demo mode).\n"
    "   Or do these steps on the machine's computer itself.\n"
    "\n"
    "2) In CypCut: Layer ▸ parameter window ▸ 📂 load the .fsm file into the layer.\n"
    "\n"
    "3) Draw a small shape (a square, say) and save it as .lxds with File ▸ Save.\n"
    "   One .lxds for each .fsm; you can put them all in the same folder.\n"
    "\n"
    "4) In this program: Library ▸ \"Batch import from folder…\" and choose the folder.\n"
    "   Speed, stepped piercing, delays, power curve… all are read. A record with the same\n"
    "   name is updated, not doubled.\n"
    "\n"
    "If you like, add the .fsm files to the list beforehand with \"Link by .fsm name…\";\n"
    "the file sent to the machine names the .fsm, and the values fill in when the .lxds comes.\n"
    "\n"
    "Source: Bochu (Friendess) — \"Can not read the material library of other manufactures\"."},
    // Files refused or reported instead of read short: project files,
    // packages, part lists, the settings file; and impossible standard plates.
    {"Levha {0} içindeki {1}. yerleşim dosyada olmayan bir parçayı gösteriyor (parça numarası {2}, dosyada {3} parça var).",
     "Placement {1} on sheet {0} names a part that is not in the file (part number {2}; the file holds {3} {3|part|parts})."},
    {"Parça çok büyük", "Part too large"},
    {"Kontur {0} × {1} mm: dizilebilecek en büyük ölçü {2} mm", "Contour {0} × {1} mm: the largest size that can be nested is {2} mm"},
    {"Yerleştirilebilecek ölçüden ({0} mm) büyük olduğu için dizilmedi: {1}", "Not nested because it is larger than can be placed ({0} mm): {1}"},
    {"Levha {0} içindeki {1}. yerleşimin konumu olanaksız (x {2}, y {3}).",
     "Placement {1} on sheet {0} has an impossible position (x {2}, y {3})."},
    {"\"{0}\" parçasının dış konturunun alanı yok ({1} nokta); proje açılamadı.",
     "The outline of part \"{0}\" has no area ({1} {1|point|points}); the project could not be opened."},
    {"Dosya bir proje dosyası değil (parça listesi \"parcalar\" yok): {0}",
     "The file is not a project file (it has no part list \"parcalar\"): {0}"},
    {"Paketteki bir çoklu çizginin köşe sayısı ({0}) kayıttaki {1} köşeden az; paket okunamadı.",
     "A polyline of the package counts fewer vertices ({0}) than its record holds ({1}); the package could not be read."},
    {"Paketteki '{0}' parça türünün adedi ({1}) kabul edilmedi: adet 1 ile 100000 arasında bir tam sayı olmalı; paket okunamadı.",
     "The quantity ({1}) of the package's part type '{0}' was not accepted: a quantity is a whole number from 1 to 100000; the package could not be read."},
    {"Adedi kabul edilmeyen satırlar eklenmedi. Adet, yalnız rakamla yazılmış 1 ile 100000 arasında bir tam sayı olmalı; adet hücresi boş olan satır 1 adet sayılır.\n{0}",
     "Rows whose quantity was not accepted were left out. A quantity is a whole number from 1 to 100000 written in digits only; a row whose quantity cell is empty counts as 1.\n{0}"},
    {"… ve {0} satır daha", "… and {0} more {0|row|rows}"},
    {"İlk hücresinde dosya adı olmayan satırlar atlandı: {0}", "Rows without a file name in their first cell were skipped: {0}"},
    {"Liste UTF-8 değil; {0} olarak okundu. Harfleri bu kodlamada yazılmamış adlar bulunamaz: listeyi UTF-8 olarak kaydedin.",
     "The list is not UTF-8; it was read as {0}. Names whose letters are not written in that encoding cannot be found: save the list as UTF-8."},
    {"Çalışma kitabı bozuk: {0} hücresi paylaşılan metinleri kullanıyor ama kitapta xl/sharedStrings.xml yok.",
     "The workbook is damaged: cell {0} uses shared strings but the workbook has no xl/sharedStrings.xml."},
    {"Çalışma kitabı bozuk: {0} hücresi olmayan bir paylaşılan metni gösteriyor ({1}; kitapta {2} metin var).",
     "The workbook is damaged: cell {0} points to a shared string that is not there ({1}; the workbook holds {2} {2|string|strings})."},
    {"Çalışma kitabı bozuk: geçersiz hücre başvurusu \"{0}\" ({1}. satır).",
     "The workbook is damaged: invalid cell reference \"{0}\" (row {1})."},
    {"Bozuk ayar dosyası kenara kopyalanamadı: {} kopya zaten var",
     "Could not copy the broken settings file aside: {} copies already exist"},
    {"Orta delik kenar deliklerine taşıyor (orta delik çapını kontrol edin).",
     "The centre hole runs into the edge holes (check the centre hole diameter)."},
    {"Delikler birbirine taşıyor (delik sayısını ya da çapını kontrol edin).",
     "The holes run into each other (check the hole count or diameter)."},
    {"Kanal plakadan uzun (kanal boyunu kontrol edin).", "The slot is longer than the plate (check the slot length)."},
    {"Kanallar birbirine ya da kenara taşıyor (kanal enini ya da sayısını kontrol edin).",
     "The slots run into each other or into the edge (check the slot width or count)."},
    {"Kanal plakanın dışına taşıyor (kanal boyunu ve köşe yarıçapını kontrol edin).",
     "A slot runs out of the plate (check the slot length and the corner radius)."},
    {"Pencere dış hatta taşıyor (köşe yarıçaplarını kontrol edin).",
     "The window runs into the outline (check the corner radii)."},
    // The drawing check: files cut off and entities that cannot be read.
    {"Eksik dosya", "Incomplete file"},
    {"Okunamayan öğe", "Unreadable entity"},
    {"Dosya eksik: çizim bir bölümün ortasında bitiyor (dosya kesik). Okunan şekiller dosyadakilerden eksik ya da farklı olabilir.",
     "Incomplete file: the drawing ends in the middle of a section (the file is cut off). The shapes read may be fewer than, or differ from, those in the file."},
    {"Dosya eksik: çizim bir bölümün ortasında bitiyor (dosya kesik).",
     "Incomplete file: the drawing ends in the middle of a section (the file is cut off)."},
    {"Dosya eksik: bitiş işareti (EOF) yok, dosya kesilmiş olabilir. Okunan şekiller dosyadakilerden eksik olabilir.",
     "Incomplete file: the end marker (EOF) is missing, the file may have been cut off. The shapes read may be fewer than those in the file."},
    {"Kesilecek bir öğe okunamadı: {0} ({1})", "An entity to be cut could not be read: {0} ({1})"},
    {"Kesilecek {0} öğe okunamadı ({1}); ilki: {2}",
     "{0} {0|entity|entities} to be cut could not be read ({1}); the first: {2}"},
    // the entity a reading error names: type, layer (the user's) and handle
    {"{0}, katman \"{katman}\"", "{0}, layer \"{katman}\""},
    {"{0}, katman \"{katman}\", tutamaç {1}", "{0}, layer \"{katman}\", handle {1}"},
    // a failed file operation: what failed, the path (the user's) and the system's reason
    {"{0} '{dosya}': {1}", "{0} '{dosya}': {1}"},
    {"Dosya izni ayarlanamadı", "Could not set the file permission"},
    {"Dosya okunamadı", "Could not read the file"},
    {"Klasör izinleri ayarlanamadı", "Could not set the folder permissions"},
    {"Klasör okunamadı", "Could not read the folder"},
    {"Günlük dosyası açılamadı", "Could not open the log file"},
    {"Eksik DXF", "Missing DXF"},
    {"\"{0}\" bloğu kendini içeriyor", "block \"{0}\" contains itself"},
    {"\"{0}\" bloğu çizimde yok", "block \"{0}\" is not in the drawing"},
    {"ekstrüzyon yönü sıfır (210/220/230)", "the extrusion direction is zero (210/220/230)"},
    {"elipsin eksen oranı sıfır ya da eksi", "the ellipse's axis ratio is zero or negative"},
    {"yarıçapı yok (grup 40)", "it has no radius (group 40)"},
    {"iki öğenin değerleri bir kayıtta (grup 8 iki kez)", "the values of two entities are in one record (group 8 twice)"},
    {"iki öğenin değerleri bir kayıtta (grup {0} iki kez)", "the values of two entities are in one record (group {0} twice)"},
    {"elipsin eksen oranı yok (grup 40)", "the ellipse has no axis ratio (group 40)"},
    {"elipsin büyük ekseni yok (grup 11/21)", "the ellipse has no major axis (group 11/21)"},
    {"köşe sayısı {0}, grup 90 ise {1} diyor", "it has {0} {0|vertex|vertices}, while group 90 says {1}"},
    {"Hasarlı dosya", "Damaged file"},
    {"{0}, satır {1}", "{0}, line {1}"},
    {" [Deliği çizen kontur \"{0}\" katmanında]", " [the contour making the hole is on layer \"{0}\"]"},
    {"Dosya hasarlı, onarılarak okundu ({0} hasar, ilki satır {1}). Okunan şekiller dosyadakilerden farklı olabilir.",
     "The file is damaged and was read with repairs ({0} {0|place|places}, the first at line {1}). The shapes read may differ from those in the file."},
    {"Dosya hasarlı, onarılarak okundu ({0} hasar, ilki bayt {1}). Okunan şekiller dosyadakilerden farklı olabilir.",
     "The file is damaged and was read with repairs ({0} {0|place|places}, the first at byte {1}). The shapes read may differ from those in the file."},
    {"Dosya hasarlı, onarılarak okundu ({0} hasar, ilki satır {1}); kesilecek bir öğenin değerleri eksik ya da kaymış olabilir: {2}",
     "The file is damaged and was read with repairs ({0} {0|place|places}, the first at line {1}); an entity to be cut may have missing or shifted values: {2}"},
    {"Dosya hasarlı, onarılarak okundu ({0} hasar, ilki bayt {1}); kesilecek bir öğenin değerleri eksik ya da kaymış olabilir: {2}",
     "The file is damaged and was read with repairs ({0} {0|place|places}, the first at byte {1}); an entity to be cut may have missing or shifted values: {2}"},
    {"Kesişen konturlar", "Crossing contours"},
    {"İki kapalı kontur birbirini kesiyor: parçalar çizimdekinden farklı çıkabilir",
     "Two closed contours cross each other: the parts may come out different from the drawing"},
    {"{0} kontur çifti daha birbirini kesiyor", "{0} more {0|pair|pairs} of contours cross each other"},
    {"En az {0} kontur çifti daha birbirini kesiyor; kesişme çok fazla, gerisi denetlenmedi",
     "At least {0} more {0|pair|pairs} of contours cross each other; there are too many crossings, the rest were not checked"},
    {"bloklar {0} düzeyden derin iç içe", "blocks nested deeper than {0} levels"},
    {"Eğrinin derecesi geçersiz", "the curve's degree is not valid"},
    {"Eğrinin kontrol noktası sayısı geçersiz", "the curve's number of control points is not valid"},
    {"Eğrinin düğüm sayısı kontrol noktalarına uymuyor", "the curve's number of knots does not fit its control points"},
    {"Eğrinin düğümleri sıralı değil", "the curve's knots are not in order"},
    {"Eğrinin ağırlık sayısı geçersiz", "the curve's number of weights is not valid"},
    {"Eğrinin ağırlığı geçersiz", "a weight of the curve is not valid"},
    {"Eğrinin noktası geçersiz", "a point of the curve is not valid"},
    {"Eğrinin parametre aralığı boş", "the curve's parameter range is empty"},
    {"Eğri çok fazla parçaya bölünüyor", "the curve breaks into too many pieces"},
    {"Eğrinin uydurma noktaları yetersiz", "the curve has too few fit points"},
    {"Yarıçap geçersiz", "the radius is not valid"},
    {"Elipsin ekseni geçersiz", "the ellipse's axis is not valid"},
    {"Yolun noktası sonlu değil", "a point of the path is not finite"},
    {"Parametre kütüphanesi kaydedilemedi ({}): {}", "The parameter library could not be saved ({}): {}"},
    {"Paketteki bir çoklu çizginin köşe sayısı ({0}) kayıttaki {1} köşeden fazla; paket okunamadı.",
     "A polyline of the package counts more vertices ({0}) than its record holds ({1}); the package could not be read."},
    {"Levha {0}, ortak kenar grubu {1}: {2}; kopyaları tek tek kesilir.",
     "Sheet {0}, common-edge group {1}: {2}; its copies are cut one by one."},
    {"üye listesi okunamıyor ({0})", "its member list cannot be read ({0})"},
    {"levhada olmayan bir kopyayı gösteriyor (kopya {0}; levhada {1} kopya var)",
     "it names a copy the sheet does not have (copy {0}; the sheet has {1} {1|copy|copies})"},
    {"kopya {0} grupta iki kez var", "copy {0} is in the group twice"},
    {"grupta iki kopya yok", "the group does not hold two copies"},
    {"kopya {0} grubun kendisine ayırdığı hücrede değil", "copy {0} is not in the cell the group keeps for it"},
    {"kopya {0} gruptaki hiçbir kopyayla ortak kenar paylaşmıyor", "copy {0} shares no edge with any copy of the group"},
    {"Ortak kenar grupları", "Common-edge groups"},
    {"bir sayı olmalı", "it must be a number"},
};

}  // namespace

// The table sits in an unnamed namespace, so this function is how code in other source files
// reaches it. It returns a view and copies no rows; the const element type keeps callers from
// changing an entry. The view carries its own length, so callers need no separate count or end
// marker row.
std::span<const Satir> iletiler_haritasi() {
    // The array converts to a span whose length comes from the array's type, and that size is
    // deduced from the initialiser, so a row added or removed above needs no change here. The view
    // stays valid after the return because the array has static storage and lives as long as the
    // program; a table built as a local variable in this function would leave the caller with a
    // dangling span.
    return HARITA_12;
}

}  // namespace velmorak::dil::detail
