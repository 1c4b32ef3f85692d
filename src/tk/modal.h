// Modal windows, one way for all of them: a modal window stands over an
// owner that is on the screen, takes the grab once it is viewable, keeps the
// keyboard while it holds the grab, and gives grab and focus back when it
// goes. One rule is kept whatever opens, closes, iconifies or is restored:
// the modal window holding the grab is viewable and above every other
// window of the program (the modal windows below it stand in their order
// under it). A modal window whose owner is iconified, withdrawn or closed
// moves over the next owner still on the screen; one minimised on its own
// while an owner is on the screen comes back; with every window of the
// program minimised it stays down and comes back with the one restored. A
// modal window below the holder loses its -topmost, a frameless one (the
// keypad) steps aside until the holder goes. The keyboard is taken back
// from the program's own windows only, never from another program the user
// went to. Tk's own dialogs (message boxes, file and folder choosers) are
// held by the same rule.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmorak::tk {

class Yorumlayici;
class Komut;

// The first of `adaylar` whose top-level window exists, is viewable and is
// neither iconified nor withdrawn; "" when none is. Never fails.
std::string ekrandaki_sahip(Yorumlayici& y, const std::vector<std::string>& adaylar);

// Holds `pen` (a top-level window already built) modal for as long as the
// object lives, or until birak(). `sahipler`: the windows it may stand over,
// the one it was opened from first and the home screen last. `odak`: the
// widget that takes the keyboard (the window itself when empty).
class Modal {
public:
    Modal(Yorumlayici& y, std::string pen, std::vector<std::string> sahipler, std::string odak = {});
    ~Modal();
    Modal(const Modal&) = delete;
    Modal& operator=(const Modal&) = delete;

    // New owners in order of preference; the window moves over the first
    // that is on the screen now.
    void sahipler(std::vector<std::string> adaylar);
    // The owner it stands over now ("" for none).
    std::string sahip() const;
    // Whether it is still in force (not let go, its window not destroyed).
    bool etkin() const;
    // Lets the grab go for a while (a window it opens takes over), and
    // takes it again.
    void duraklat();
    void devam();
    // Ends the modal state: the grab goes back to the window that held it
    // before, and the focus to the widget that had it. The window itself
    // is left as it is.
    void birak();

    struct Durum;

private:
    std::shared_ptr<Durum> d_;
};

// Holds `pen` modal (as a Modal) until the window is destroyed or
// modal_birak() is called; a second call while it is held takes the grab
// back for it (a window it opened has gone).
// `sahipler` empty: the window it is transient to, the top-level window of
// its parent, then the home screen.
void modal_tut(Yorumlayici& y, const std::string& pen, std::vector<std::string> sahipler = {},
               std::string odak = {});
void modal_birak(Yorumlayici& y, const std::string& pen);

// A close of the top-level window `pen` ("." for the program) asked by the
// user: `kapat` runs at once when no wait stands over the window, else once
// none does. A modal window in force opened from a widget inside `pen`, or
// from a modal window that stands over it, is such a wait: the innermost one
// is given up as its own close does ("İptal"), then the next, and `kapat`
// runs once the last has gone, after the code that waited has returned.
// Windows the give-up opens (a question) are left for the user to answer.
// Nothing runs once `canli` (when given) has expired or the window is gone;
// a second ask while one waits is the same ask. `sor` (when given) asks the
// close's own question first, while a wait stands: false is the close taken
// back, and every wait goes on as if none was asked (what the user asked
// for is not dropped); true gives the waits up, and `kapat` runs as above
// without asking again.
void kapanis_iste(Yorumlayici& y, const std::string& pen, std::function<void()> kapat,
                  std::weak_ptr<const void> canli = {}, std::function<bool()> sor = {});
// Whether a close asked by kapanis_iste waits for `pen`, or for the program
// ("."): a wait that would begin over the window now is given up before it
// begins.
bool kapanis_bekliyor(Yorumlayici& y, const std::string& pen);
// Sets `pen`'s close box to kapanis_iste(y, pen, kapat).
void kapanis_protokolu(Yorumlayici& y, const std::string& pen, std::function<void()> kapat);

// Applies the rule now (after a window closed, the one below takes the
// grab and the top of the stacking back).
void modal_yenile(Yorumlayici& y);

// The window holding the grab under the rule ("" for none): the newest
// modal window in force that is viewable and not paused.
std::string modal_tutan(Yorumlayici& y);

// A top-level window the program opens by itself (at the end of a wait,
// not at a click or key of the user's): when it comes on the screen while
// the keyboard is in another program, the window manager is asked to leave
// the keyboard there (the window's user time 0, as the desktop standard
// says, set before the window is mapped), and the window takes it when the
// user comes back to it. Called right after the window is made, before
// anything shows it; it is shown once the events of the moment are handled,
// as Tk shows a new window. A window already on the screen, withdrawn by
// its code, or transient for a window that is not on the screen, is left
// as it is.
void kendiliginden_acilir(Yorumlayici& y, const std::string& pen);

// The keyboard for the widget `w` of a window the program opened by
// itself: taken at once while it is in the program (or nowhere, on a
// display without a window manager); while the user is in another program
// it is only named as `w`'s window's focus, his when he comes back.
void klavyeyi_al(Yorumlayici& y, const std::string& w);

namespace detail {
// Called once per interpreter when it is made: Tk's own dialogs hold their
// grab through modal_tut (the commands returned live as long as the
// interpreter); and when it goes.
std::vector<Komut> modal_kur(Yorumlayici& y);
void modal_yorumlayici_gitti(unsigned long long kimlik);
}  // namespace detail

}  // namespace velmorak::tk
