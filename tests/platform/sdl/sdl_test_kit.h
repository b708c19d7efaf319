// sdl_test_kit.h: what the window platform's tests share: a software renderer on a surface of
// any size with pixel reads, and a throw-away assets folder with a picture catalogue.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "host/math.h"

namespace sdl_kit {

struct Canvas {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer;

    Canvas(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer) {}

    host::Color pixel(int x, int y) const {
        auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                static_cast<uint8_t>(p >> 24)};
    }
};

inline bool near(host::Color a, host::Color b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string show(host::Color c) {
    std::string s = "(";  // appended: GCC 12 at -O3 warns (-Wrestrict) on "(" + std::string
    s += std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
    return s;
}

// A whole file's bytes; false when it cannot be read.
inline bool read_file(const std::string& path, std::string& out) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A folder under the system's temporary folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name) {
        path =
            std::filesystem::temp_directory_path() /
            ("riftline-" + name + "-" + std::to_string(static_cast<long long>(SDL_GetPerformanceCounter())));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = path / std::filesystem::u8path(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

// A plain white square picture: tinted, it shows its tint exactly.
inline const char* kWhiteSquareSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
    "<rect width=\"64\" height=\"64\" fill=\"#ffffff\"/></svg>";
// White on the left half, transparent on the right: shows which way a picture is turned.
inline const char* kLeftHalfSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
    "<rect width=\"32\" height=\"64\" fill=\"#ffffff\"/></svg>";

}  // namespace sdl_kit
