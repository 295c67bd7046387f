// SPDX-License-Identifier: MIT
#include "readout_cells.h"

#include "glyph_set.h"
#include "native/x11_connection.h"
#include "shared_cache.h"

#include <QImage>
#include <QPainter>
#include <QSysInfo>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace chrovant::readout {

namespace {

constexpr std::uint8_t kDepth = 24;
// Bytes of a PutImage request ahead of its pixels: its header takes 24.
constexpr std::uint32_t kPutImageHeaderRoom = 64;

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
        : m_xcb(xcb), m_glyphs(std::move(glyphs)), m_background(background)
    {
    }
    ~CellSet()
    {
        for (const Cell &cell : m_cells) {
            if (cell.pixmap)
                xcb_free_pixmap(m_xcb, cell.pixmap);
        }
    }
    CellSet(const CellSet &) = delete;
    CellSet &operator=(const CellSet &) = delete;

    [[nodiscard]] bool madeFrom(const GlyphSet &glyphs, const QColor &background) const
    {
        return m_glyphs.get() == &glyphs && m_background == background;
    }

    // Made on first use.
    const Cell &cell(char character, xcb_gcontext_t gc)
    {
        const std::size_t index = GlyphSet::indexOf(character);
        if (!m_made[index]) {
            m_made[index] = true;
            make(character, gc);
        }
        return m_cells[index];
    }

private:
    [[nodiscard]] static QRect inkOf(const GlyphSet::Glyph &glyph) { return {glyph.deviceOffset, glyph.image.size()}; }

    // Every digit's ink from the pen on the baseline, or an empty rectangle
    // where a cell that large would reach into the next digit's ink.
    QRect digitArea()
    {
        if (m_digitAreaKnown)
            return m_digitArea;
        m_digitAreaKnown = true;
        QRect area;
        qreal narrowest = std::numeric_limits<qreal>::max();
        for (char digit = '0'; digit <= '9'; ++digit) {
            const GlyphSet::Glyph &glyph = m_glyphs->glyph(digit);
            area |= inkOf(glyph);
            narrowest = std::min(narrowest, glyph.advance);
        }
        // Pens are rounded apart: the next one may be a pixel nearer.
        const int nearestNextPen = static_cast<int>(std::ceil(narrowest * m_glyphs->pixelRatio())) - 1;
        if (area.width() <= nearestNextPen)
            m_digitArea = area;
        return m_digitArea;
    }

    void make(char character, xcb_gcontext_t gc)
    {
        const GlyphSet::Glyph &glyph = m_glyphs->glyph(character);
        if (glyph.image.isNull())
            return;
        const QRect ink = inkOf(glyph);
        const QRect digits = character >= '0' && character <= '9' ? digitArea() : QRect();
        const QRect area = digits.isEmpty() ? ink : digits;

        QImage cell(area.size(), QImage::Format_RGB32);
        cell.fill(m_background);
        // In device pixels, placed exactly.
        QImage inkImage = glyph.image.toImage();
        inkImage.setDevicePixelRatio(1);
        QPainter(&cell).drawImage(ink.topLeft() - area.topLeft(), inkImage);
        m_cells[GlyphSet::indexOf(character)] = {upload(cell, gc), area.translated(-ink.topLeft())};
    }

    xcb_pixmap_t upload(const QImage &cell, xcb_gcontext_t gc)
    {
        const xcb_pixmap_t pixmap = xcb_generate_id(m_xcb);
        xcb_create_pixmap(m_xcb, kDepth, pixmap, native::firstScreen(m_xcb)->root,
                          static_cast<std::uint16_t>(cell.width()), static_cast<std::uint16_t>(cell.height()));
        // In strips that fit the largest request the server takes.
        const auto rowBytes = static_cast<std::uint32_t>(cell.bytesPerLine());
        const std::uint32_t maxBytes = xcb_get_maximum_request_length(m_xcb) * 4 - kPutImageHeaderRoom;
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
    std::shared_ptr<GlyphSet> m_glyphs;
    QColor m_background;
    std::array<Cell, GlyphSet::kCharacters> m_cells{};
    std::array<bool, GlyphSet::kCharacters> m_made{};
    QRect m_digitArea;
    bool m_digitAreaKnown = false;
};

std::shared_ptr<CellSet> sharedCells(xcb_connection_t *xcb, const std::shared_ptr<GlyphSet> &glyphs,
                                     const QColor &background)
{
    static SharedCache<CellSet> sets;
    return sets.get([&](const CellSet &set) { return set.madeFrom(*glyphs, background); },
                    [&] { return std::make_shared<CellSet>(xcb, glyphs, background); });
}

class XcbReadoutCells final : public ReadoutCells {
public:
    explicit XcbReadoutCells(xcb_connection_t *xcb) : m_xcb(xcb) {}
    ~XcbReadoutCells() override
    {
        if (m_gc)
            xcb_free_gc(m_xcb, m_gc);
    }

    bool attach(WId window) override
    {
        m_window = static_cast<xcb_window_t>(window);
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
        const std::uint32_t pixel = background.rgb() & 0xffffff;
        xcb_change_gc(m_xcb, m_gc, XCB_GC_FOREGROUND, &pixel);
    }

    void fill(const QRect &area) override
    {
        const xcb_rectangle_t rectangle{static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                                        static_cast<std::uint16_t>(area.width()),
                                        static_cast<std::uint16_t>(area.height())};
        xcb_poly_fill_rectangle(m_xcb, m_window, m_gc, 1, &rectangle);
    }

    QRect cellArea(char character, QPoint inkTopLeft) override
    {
        return m_cells->cell(character, m_gc).area.translated(inkTopLeft);
    }

    void copy(char character, QPoint inkTopLeft) override
    {
        const CellSet::Cell &cell = m_cells->cell(character, m_gc);
        if (!cell.pixmap)
            return;
        const QRect to = cell.area.translated(inkTopLeft);
        xcb_copy_area(m_xcb, cell.pixmap, m_window, m_gc, 0, 0, static_cast<std::int16_t>(to.x()),
                      static_cast<std::int16_t>(to.y()), static_cast<std::uint16_t>(to.width()),
                      static_cast<std::uint16_t>(to.height()));
    }

    void flush() override { xcb_flush(m_xcb); }

private:
    xcb_connection_t *m_xcb;
    xcb_window_t m_window = 0;
    xcb_gcontext_t m_gc = 0;
    std::shared_ptr<CellSet> m_cells;
};

} // namespace

std::unique_ptr<ReadoutCells> ReadoutCells::make()
{
    xcb_connection_t *xcb = native::connection();
    if (!xcb || !screenTakesRgb32(xcb, native::firstScreen(xcb)))
        return nullptr;
    return std::make_unique<XcbReadoutCells>(xcb);
}

} // namespace chrovant::readout
