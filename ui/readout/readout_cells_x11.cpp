// SPDX-License-Identifier: MIT
#include "readout_cells.h"

#include "cell_images.h"
#include "glyph_set.h"
#include "native/x11_connection.h"
#include "shared_cache.h"

#include <QImage>
#include <QSysInfo>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>

namespace chrovant::readout {

namespace {

// Pixmaps, uploads and the window must agree on the depth, as the X server refuses to copy between
// drawables of different depths.
constexpr std::uint8_t kDepth = 24;
// Bytes of a PutImage request ahead of its pixels: its header takes 24.
constexpr std::uint32_t kPutImageHeaderRoom = 64;

// X lists visuals under the depths that allow them, hence the two loops. The result points into
// the connection's setup data and is not to be freed.
const xcb_visualtype_t *visualOf(xcb_screen_t *screen, xcb_visualid_t id)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == id)
                return visuals.data;
        }
    }
    return nullptr;
}

// 0x00RRGGBB in 32-bit words of this machine's byte order: QImage's RGB32.
bool screenTakesRgb32(xcb_connection_t *xcb, xcb_screen_t *screen)
{
    const xcb_setup_t *setup = xcb_get_setup(xcb);
    const auto hostOrder =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (screen->root_depth != kDepth || setup->image_byte_order != hostOrder)
        return false;
    const auto formats = xcb_setup_pixmap_formats(setup);
    const auto formatsEnd = formats + xcb_setup_pixmap_formats_length(setup);
    // Depth 24 does not tell how pixels are stored: a server may pack them into three bytes. With
    // 32 bits a pixel and rows padded to 32 bits, a row of 30 pixels takes 120 bytes, as in an
    // RGB32 QImage, so rows can be sent unconverted.
    const auto format =
        std::find_if(formats, formatsEnd, [](const xcb_format_t &each) { return each.depth == kDepth; });
    if (format == formatsEnd || format->bits_per_pixel != 32 || format->scanline_pad != 32)
        return false;
    const xcb_visualtype_t *visual = visualOf(screen, screen->root_visual);
    return visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xff0000 &&
           visual->green_mask == 0x00ff00 && visual->blue_mask == 0x0000ff;
}

// One set of cells per glyph set and background, shared like the glyphs.
class CellSet {
public:
    struct Cell {
        xcb_pixmap_t pixmap = 0; // none for a blank
        QRect area;              // from the top left of the character's ink
    };

    CellSet(xcb_connection_t *xcb, std::shared_ptr<GlyphSet> glyphs, const QColor &background)
        : m_xcb(xcb), m_images(std::move(glyphs), background)
    {
    }
    ~CellSet()
    {
        for (const Cell &cell : m_cells) {
            if (cell.pixmap)
                xcb_free_pixmap(m_xcb, cell.pixmap);
        }
    }
    // The pixmaps live in the X server and the destructor frees them, so a copy of the set would
    // free the same ids twice.
    CellSet(const CellSet &) = delete;
    CellSet &operator=(const CellSet &) = delete;

    [[nodiscard]] bool madeFrom(const GlyphSet &glyphs, const QColor &background) const
    {
        return m_images.madeFrom(glyphs, background);
    }

    // Made on first use.
    const Cell &cell(char character, xcb_gcontext_t gc)
    {
        const std::size_t index = GlyphSet::indexOf(character);
        if (!m_made[index]) {
            // Set before the image is known, so that a blank, whose image is null and whose pixmap
            // stays 0, is not tried again at each draw.
            m_made[index] = true;
            const CellImages::Cell made = m_images.make(character);
            if (!made.image.isNull())
                m_cells[index] = {upload(made.image, gc), made.area};
        }
        return m_cells[index];
    }

private:
    // The gc may belong to whichever field asks first: PutImage in this format takes its colours
    // from the data, not from the gc's foreground.
    xcb_pixmap_t upload(const QImage &cell, xcb_gcontext_t gc)
    {
        const xcb_pixmap_t pixmap = xcb_generate_id(m_xcb);
        xcb_create_pixmap(m_xcb, kDepth, pixmap, native::firstScreen(m_xcb)->root,
                          static_cast<std::uint16_t>(cell.width()), static_cast<std::uint16_t>(cell.height()));
        // In strips that fit the largest request the server takes.
        const auto rowBytes = static_cast<std::uint32_t>(cell.bytesPerLine());
        // The server's limit counts units of four bytes. A limit of 65535 gives 262140 bytes, less
        // the room for the header 262076; a cell 200 pixels wide has rows of 800 bytes, so 327
        // rows go in one strip.
        const std::uint32_t maxBytes = xcb_get_maximum_request_length(m_xcb) * 4 - kPutImageHeaderRoom;
        // At least one row, as a step of 0 would keep the loop below from ever ending.
        const int rowsPerStrip = static_cast<int>(std::max<std::uint32_t>(1, maxBytes / rowBytes));
        for (int top = 0; top < cell.height(); top += rowsPerStrip) {
            const int rows = std::min(rowsPerStrip, cell.height() - top);
            xcb_put_image(m_xcb, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<std::uint16_t>(cell.width()),
                          static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, kDepth,
                          rowBytes * static_cast<std::uint32_t>(rows), cell.constScanLine(top));
        }
        return pixmap;
    }

    xcb_connection_t *m_xcb;
    CellImages m_images;
    std::array<Cell, GlyphSet::kCharacters> m_cells{};
    std::array<bool, GlyphSet::kCharacters> m_made{};
};

std::shared_ptr<CellSet> sharedCells(xcb_connection_t *xcb, const std::shared_ptr<GlyphSet> &glyphs,
                                     const QColor &background)
{
    // The match looks at glyphs and background, not at the connection, so every caller has to pass
    // the same one.
    static SharedCache<CellSet> sets;
    return sets.get([&](const CellSet &set) { return set.madeFrom(*glyphs, background); },
                    [&] { return std::make_shared<CellSet>(xcb, glyphs, background); });
}

// Draws one field. The calls build on each other: attach() makes the gc for the field's window,
// drawWith() needs that gc and chooses the cells, and the show calls use both.
class XcbReadoutCells final : public ReadoutCells {
public:
    explicit XcbReadoutCells(xcb_connection_t *xcb) : m_xcb(xcb) {}
    ~XcbReadoutCells() override
    {
        if (m_gc)
            xcb_free_gc(m_xcb, m_gc);
    }

    bool drawsInOwnWindow() const override { return true; }

    bool attach(QWidget &field) override
    {
        // winId() makes the native window if the field has none yet.
        const auto window = static_cast<xcb_window_t>(field.winId());
        if (m_gc && window == m_window)
            return true;
        if (m_gc)
            xcb_free_gc(m_xcb, m_gc);
        // Cleared before the check below, so that a refused window does not leave a freed gc for
        // the destructor to free again.
        m_gc = 0;
        m_window = window;
        // This waits for the server's reply, which the early return above spares a window that
        // already has its gc. A failed query yields no attributes and counts as a different
        // visual.
        const native::ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(m_xcb, xcb_get_window_attributes(m_xcb, m_window), nullptr));
        const bool sameVisual = attributes && attributes->visual == native::firstScreen(m_xcb)->root_visual;
        if (!sameVisual)
            return false;
        m_gc = xcb_generate_id(m_xcb);
        // No GraphicsExpose or NoExpose events for every copy.
        const std::uint32_t values[] = {0};
        xcb_create_gc(m_xcb, m_gc, m_window, XCB_GC_GRAPHICS_EXPOSURES, values);
        return true;
    }

    void drawWith(const std::shared_ptr<GlyphSet> &glyphs, const QColor &background) override
    {
        if (m_cells && m_cells->madeFrom(*glyphs, background))
            return;
        m_cells = sharedCells(m_xcb, glyphs, background);
        // QColor's value is 0xAARRGGBB, and the mask drops the alpha: opaque red, 0xffff0000,
        // becomes 0xff0000, the pixel value under the colour masks that screenTakesRgb32()
        // requires.
        const std::uint32_t pixel = background.rgb() & 0xffffff;
        xcb_change_gc(m_xcb, m_gc, XCB_GC_FOREGROUND, &pixel);
    }

    void showAll(const Placement &placement, QSize deviceSize) override
    {
        // The fill has to come first, as it would wipe out characters already copied.
        fill(QRect(QPoint(0, 0), deviceSize));
        for (const Placed &shown : placement)
            copy(shown);
        // xcb keeps requests in its own buffer; nothing here waits for a reply that would send
        // them, so the flush does.
        xcb_flush(m_xcb);
    }

    // In the common case of a digit replacing a digit one copy, as a digit's
    // cell covers any digit's ink.
    void showChanged(const Placement &before, const Placement &after) override
    {
        // All the old ink first: a character that moved may have left some
        // where its neighbour's new cell goes.
        for (std::size_t i = 0; i < kMaxFieldLength; ++i) {
            // When "12" becomes " 2", the first place turns blank: its cell area is empty and
            // contains nothing, so the old ink is filled over. The second place, if its digit
            // stays put, compares equal and is left alone.
            const QRect oldInk = before[i].deviceRect();
            if (before[i] != after[i] && !oldInk.isEmpty() && !cellArea(after[i]).contains(oldInk))
                fill(oldInk);
        }
        for (std::size_t i = 0; i < kMaxFieldLength; ++i) {
            if (before[i] != after[i])
                copy(after[i]);
        }
        xcb_flush(m_xcb);
    }

    // The X server keeps the hidden window's pixels.
    void hide() override {}

private:
    // A position left of or above the window is fine: X takes signed coordinates and clips to the
    // window.
    void fill(const QRect &area)
    {
        const xcb_rectangle_t rectangle{static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                                        static_cast<std::uint16_t>(area.width()),
                                        static_cast<std::uint16_t>(area.height())};
        xcb_poly_fill_rectangle(m_xcb, m_window, m_gc, 1, &rectangle);
    }

    QRect cellArea(const Placed &shown)
    {
        // The cell's area is relative to the ink's corner and may begin before it: an area from
        // (-2, -1) with the ink at (10, 5) begins at (8, 4) in the field.
        return shown.image ? m_cells->cell(shown.character, m_gc).area.translated(shown.origin) : QRect();
    }

    void copy(const Placed &shown)
    {
        // A blank needs no copy, as the callers' fills have already put the background there.
        if (!shown.image)
            return;
        const CellSet::Cell &cell = m_cells->cell(shown.character, m_gc);
        if (!cell.pixmap)
            return;
        const QRect to = cell.area.translated(shown.origin);
        // The pixmap holds just the cell's area, so the copy reads from its corner and only the
        // target carries the offset.
        xcb_copy_area(m_xcb, cell.pixmap, m_window, m_gc, 0, 0, static_cast<std::int16_t>(to.x()),
                      static_cast<std::int16_t>(to.y()), static_cast<std::uint16_t>(to.width()),
                      static_cast<std::uint16_t>(to.height()));
    }

private:
    xcb_connection_t *m_xcb;
    xcb_window_t m_window = 0;
    // 0 while there is no gc, which attach() and the destructor take to mean nothing to free.
    xcb_gcontext_t m_gc = 0;
    std::shared_ptr<CellSet> m_cells;
};

} // namespace

std::unique_ptr<ReadoutCells> makeX11Cells()
{
    xcb_connection_t *xcb = native::connection();
    // The field has no window to ask about yet, so the screen's root visual is tested here and
    // attach() compares the window's own with it later.
    if (!xcb || !screenTakesRgb32(xcb, native::firstScreen(xcb)))
        return nullptr;
    return std::make_unique<XcbReadoutCells>(xcb);
}

} // namespace chrovant::readout
