#pragma once

#include <algorithm>

namespace nelvo {

// The product grid's tiling: as few columns as keep every tile at most `kMaxTileWidth` wide, with
// `kTileSpacing` between columns and rows.
struct PosGridTiles {
    static constexpr int kMaxTileWidth = 200;
    static constexpr int kTileHeight = 202;
    static constexpr int kTileSpacing = 12;

    int columns = 1;
    int tileWidth = 1;

    static PosGridTiles forWidth(int width) {
        const int columns =
            std::max(1, (width + kTileSpacing + kMaxTileWidth - 1) / (kMaxTileWidth + kTileSpacing));
        return {columns, std::max(1, (width - kTileSpacing * (columns - 1)) / columns)};
    }
    // One grid cell: a tile and the spacing after it. The view wraps a row once a further cell would
    // pass the last pixel, so the cells are sized to fit `columns` in `width` minus that pixel.
    int cellWidth(int width) const { return std::max(tileWidth, (width - 1) / columns); }
};

}  // namespace nelvo
