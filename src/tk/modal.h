// Modal windows, one way for all of them: a modal window stands over an
// owner that is on the screen, takes the grab once it is viewable, keeps the
// keyboard while it holds the grab, and gives grab and focus back when it
// goes. A modal window whose owner is iconified, withdrawn or closed moves
// over the next owner that is still on the screen, so that a grab is never
// held by a window nobody can see.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velmorak::tk {

class Yorumlayici;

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

}  // namespace velmorak::tk
