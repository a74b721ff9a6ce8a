// The glyphs Bonzu lays out in shots: five glyphs of 10 x 10 cells per
// table, each row ten characters, '#' for a cell that holds a shot.
#pragma once

#include <array>
#include <string_view>

using Glyph = std::array<std::string_view, 10>;
using GlyphTable = std::array<Glyph, 5>;

// The glyphs that fly at the player as one block.
inline constexpr GlyphTable AimedGlyphs = {{
    {"..........", "..........", ".########.", "........#.", "........#.",
     "........#.", "........#.", ".########.", "..........", ".........."},
    {"..........", "..........", "..........", "........#.", ".####...#.",
     ".......#..", "......#...", ".....#....", "....#.....", "..##......"},
    {"..........", "..........", ".........#", ".......#..", "...#..#...",
     "..#....#..", ".#......#.", "#........#", "..........", ".........."},
    {"..........", "..........", "..........", "........#.", ".####...#.",
     ".......#..", "......#...", ".....#....", "....#.....", "..##......"},
    {"..........", "..........", ".########.", ".#......#.", ".#......#.",
     "........#.", ".......#..", "......#...", ".....#....", "...##....."},
}};

// The glyphs thrown out as turning crosses; in turn they spell SPELL.
inline constexpr GlyphTable CrossGlyphs = {{
    {"..........", "..........", "..######..", ".#........", ".#........",
     "..#####...", ".......#..", ".......#..", ".######...", ".........."},
    {"..........", "..........", ".#####....", ".#....#...", ".#....#...",
     ".#####....", ".#........", ".#........", ".#........", ".........."},
    {"..........", "..........", ".######...", ".#........", ".#........",
     ".#####....", ".#........", ".#........", ".######...", ".........."},
    {"..........", "..........", ".#........", ".#........", ".#........",
     ".#........", ".#........", ".#........", ".######...", ".........."},
    {"..........", "..........", ".#........", ".#........", ".#........",
     ".#........", ".#........", ".#........", ".######...", ".........."},
}};

constexpr bool GlyphTableWellFormed(const GlyphTable& table) {
    for (const Glyph& g : table)
        for (std::string_view row : g) {
            if (row.size() != 10) return false;
            for (char c : row)
                if (c != '#' && c != '.') return false;
        }
    return true;
}
static_assert(GlyphTableWellFormed(AimedGlyphs) && GlyphTableWellFormed(CrossGlyphs));

// Calls cell(row, column) for every set cell of the glyph, row by row.
template <class Cell>
void ForEachGlyphCell(const Glyph& glyph, Cell&& cell) {
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if (glyph[r][c] == '#') cell(r, c);
}
