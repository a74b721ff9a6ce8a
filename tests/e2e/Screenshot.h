// Screenshots of the game's window, read by the e2e tests.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "GameUnderDisplay.h"

struct Colour {
    double r, g, b;
};

// A screenshot and where the game's 640 x 480 view lies in it.
class ViewPicture {
public:
    ViewPicture(const std::filesystem::path& file, const std::string& window) : file(file.string()) {
        Output("import -window root " + this->file);
        const std::string info = Output("xwininfo -id " + window);
        const double x = Field(info, "Absolute upper-left X:"), y = Field(info, "Absolute upper-left Y:");
        const double w = Field(info, "Width:"), h = Field(info, "Height:");
        scale = std::min(w / 640, h / 480);
        originX = x + (w - 640 * scale) / 2;
        originY = y + (h - 480 * scale) / 2;
    }

protected:
    // ImageMagick's crop to the view box (x, y, w, h).
    std::string Crop(int x, int y, int w, int h) const {
        const auto px = [&](double v, double origin) { return std::to_string(static_cast<int>(origin + v * scale)); };
        return " -crop " + std::to_string(static_cast<int>(w * scale)) + "x" +
               std::to_string(static_cast<int>(h * scale)) + "+" + px(x, originX) + "+" + px(y, originY) +
               " +repage";
    }

    std::string file;

private:
    static double Field(const std::string& info, const std::string& label) {
        const size_t at = info.find(label);
        return at == std::string::npos ? 0 : std::atof(info.c_str() + at + label.size());
    }
    double scale = 1, originX = 0, originY = 0;
};

// The view read by boxes around a point.
class Shot : public ViewPicture {
public:
    using ViewPicture::ViewPicture;

    // Share of the pixels in the box of half-size (hw, hh) around the view
    // point (cx, cy) that pass an ImageMagick -fx test of r, g and b. A
    // sparse test reads only every step-th pixel each way, which -fx needs
    // to be quick over a large box.
    double Share(int cx, int cy, int hw, int hh, const std::string& test, int step = 1) const {
        const std::string sample = step > 1 ? " -sample " + std::to_string(100 / step) + "%" : "";
        const std::string value = Output("convert " + file + Crop(cx - hw, cy - hh, 2 * hw, 2 * hh) + sample +
                                         " -fx '" + test + "' -format '%[fx:mean]' info:");
        return value.empty() ? -1 : std::atof(value.c_str());
    }

    // Share of near-white pixels (a word image drawn plainly).
    double White(int cx, int cy, int hw, int hh) const { return Share(cx, cy, hw, hh, "r>0.85&&g>0.85&&b>0.85"); }
    // Share of the title's pale-gold lettering.
    double Gold(int cx, int cy, int hw, int hh) const { return Share(cx, cy, hw, hh, "r>0.8&&g>0.7&&b<0.65"); }
    // Mean difference of each pixel of the view from the one in another
    // screenshot of the same window.
    double Change(const Shot& other) const {
        const std::string value = Output("convert " + file + " " + other.file + Crop(0, 0, 640, 480) +
                                         " -compose difference -composite -format '%[fx:mean]' info:");
        return value.empty() ? 1 : std::atof(value.c_str());
    }
    Colour Mean(int x, int y, int w, int h) const {
        std::istringstream values(Output("convert " + file + Crop(x, y, w, h) +
                                         " -format '%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]' info:"));
        Colour c{-1, -1, -1};
        values >> c.r >> c.g >> c.b;
        return c;
    }
};


// Taps the key until a screenshot shows what the press brings about, as a
// player presses again when a press went unnoticed (the first frames of a
// talk page take no skip), or until the limit passes; the last screenshot
// is returned. A key whose second press would undo the first wants
// TapAndWaitUntil.
template <class Done>
Shot TapUntil(const std::string& key, const std::filesystem::path& file, const std::string& window, Done done,
              std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Tap(key);
        Shot shot(file, window);
        if (done(shot) || std::chrono::steady_clock::now() > end) return shot;
    }
}

// Screenshots until ready(shot) holds (a loading stage may take a while on a
// busy machine) or the limit passes; the last one is returned.
template <class Ready>
Shot ShotWhenReady(const std::filesystem::path& file, const std::string& window, Ready ready,
                   std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Shot shot(file, window);
        if (ready(shot) || std::chrono::steady_clock::now() > end) return shot;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

// Taps the key and gives the screen the wait to show what the press brings
// about before pressing again, as a player presses again a key that a busy
// machine missed; false when none of the presses is answered.
template <class Done>
bool TapAndWaitUntil(const std::string& key, const std::filesystem::path& file, const std::string& window, Done done,
                     std::chrono::seconds wait = std::chrono::seconds(4), int presses = 3) {
    for (int i = 0; i < presses; ++i) {
        Tap(key);
        if (done(ShotWhenReady(file, window, done, wait))) return true;
    }
    return false;
}

// Screenshots until two in a row show the same view (what moves in it has
// come to rest); false when it still moves after the limit.
inline bool WaitUntilStill(const std::filesystem::path& file, const std::string& window,
                           std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    std::filesystem::path before = file, now = file;
    before.replace_extension(".before.png");
    Shot last(before, window);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        Shot next(now, window);
        if (next.Change(last) < 0.002) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::swap(before, now);
        last = next;
    }
}
