// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paper/sheetpainter.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace paper {
namespace {

// Sizes in millimetres and points; the painter converts them for the device.
constexpr double kRuleSpacingMm = 8.5;   // lines to write on: room for a child's handwriting
// Pen width of the writing rules and of the dashed cut line.
constexpr double kRulePenMm = 0.2;
constexpr double kBoxMm = 4.2;           // a box to tick
constexpr double kBoxPenMm = 0.3;
constexpr double kGroupGapMm = 5;
constexpr double kCutGapMm = 14;         // between handouts: the cut line runs in the middle
constexpr double kColumnGapMm = 6;
constexpr double kChoiceIndentMm = 6;
constexpr double kExampleRowMm = 12;     // an example and room to write its result

// Each style only selects a font size and weight in fontFor; the family list is the same for all
// of them.
enum class Style { Pupil, Heading, Subheading, Text, Equation, Example, Key };

QFont fontFor(Style style)
{
    QFont font;
    // The families are tried in order, so the first one installed is used; the style hint covers
    // the case where none of them is.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // Kerning moves glyphs by fractions: text extracted from the PDF keeps its spaces without it.
    font.setKerning(false);
    switch (style) {
    case Style::Pupil:
        font.setPointSizeF(11);
        break;
    case Style::Heading:
        font.setPointSizeF(15);
        font.setBold(true);
        break;
    case Style::Subheading:
        font.setPointSizeF(13);
        font.setBold(true);
        break;
    case Style::Text:
        font.setPointSizeF(12);
        break;
    case Style::Equation:
    // Equations and examples share 16 pt, larger than the surrounding text.
    case Style::Example:
        font.setPointSizeF(16);
        break;
    case Style::Key:
        font.setPointSizeF(11);
        break;
    }
    return font;
}

// Measures and draws the blocks of the model on one device. Positions are in device units,
// from the top left corner of the printable area.
class Layout
{
public:
    // One millimetre in device units comes from the vertical logical DPI: at 600 dpi mm(1) is
    // about 23.6 units. Width and height are read once here, so the page size and margins must be
    // set before a Layout is made.
    explicit Layout(QPagedPaintDevice &device)
        : m_device(device)
        , m_mm(device.logicalDpiY() / 25.4)
        , m_width(device.width())
        , m_height(device.height())
    {
    }

    // The painter opens the first page itself, so the count starts at 1 rather than 0.
    bool begin()
    {
        if (!m_painter.begin(&m_device))
            return false;
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_pages = 1;
        return true;
    }
    int end()
    {
        m_painter.end();
        return m_pages;
    }

    // Every section after the first starts on a fresh page; within a section, groups follow one
    // another on the same page.
    void paint(const Document &document)
    {
        bool first = true;
        for (const Section &section : document.sections) {
            if (!first)
                newPage();
            first = false;
            paintSection(section);
        }
    }

private:
    double mm(double value) const { return value * m_mm; }

    // Resetting m_y is what lets the fit checks below treat a fresh page as empty.
    void newPage()
    {
        m_device.newPage();
        ++m_pages;
        m_y = 0;
    }

    void paintSection(const Section &section)
    {
        for (const Group &group : section.groups) {
            const double gap = m_y > 0 ? mm(section.cutApart ? kCutGapMm : kGroupGapMm) : 0;
            const double height = groupHeight(group);
            // A new page is taken only when the group would fit on an empty one. A group taller
            // than a whole page gets its gap here instead and is then flowed across pages.
            if (m_y > 0 && m_y + gap + height > m_height && height <= m_height) {
                newPage();
            } else if (m_y > 0) {
                if (section.cutApart)
                    cutLine(m_y + gap / 2);
                m_y += gap;
            }
            // A group that fits is drawn in one piece; otherwise flow() breaks it between blocks
            // and grid rows.
            if (m_y + height <= m_height) {
                for (const Block &block : group.blocks)
                    m_y += drawBlock(block, m_y, true);
            } else {
                flow(group);
            }
        }
    }

    // A group longer than the rest of the page: block after block, grids row after row.
    void flow(const Group &group)
    {
        for (qsizetype i = 0; i < group.blocks.size(); ++i) {
            const Block &block = group.blocks[i];
            if (isGrid(block)) {
                flowGrid(block);
                continue;
            }
            // A heading keeps the first row of the grid after it on its page.
            double height = drawBlock(block, m_y, false);
            if (i + 1 < group.blocks.size() && isGrid(group.blocks[i + 1]))
                height += firstRowHeight(group.blocks[i + 1]);
            // The m_y > 0 test keeps a block taller than a page from turning empty page after
            // empty page.
            if (m_y > 0 && m_y + height > m_height)
                newPage();
            m_y += drawBlock(block, m_y, true);
        }
    }

    // ---- text

    struct Lines {
        // The layout is kept alive alongside its height so that text() can draw exactly what was
        // measured.
        std::unique_ptr<QTextLayout> layout;
        double height = 0;
    };

    Lines layOut(const QString &text, const QFont &font, double width)
    {
        Lines result;
        QString shown = text;
        // Turning '\n' into a line separator breaks the line inside the one layout, so the
        // measured height covers every line.
        shown.replace(u'\n', QChar::LineSeparator);
        result.layout = std::make_unique<QTextLayout>(shown, font, &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        result.layout->setTextOption(option);
        result.layout->setCacheEnabled(true);
        // The font's leading is added after every line, the last one included, which is the same
        // step lineHeight() uses.
        const double leading = QFontMetricsF(font, &m_device).leading();
        result.layout->beginLayout();
        double y = 0;
        // Lines are created until the text runs out, each wrapped at width and placed below the
        // previous one.
        for (QTextLine line = result.layout->createLine(); line.isValid(); line = result.layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height() + leading;
        }
        result.layout->endLayout();
        result.height = y;
        return result;
    }

    // Measuring and drawing go through the same layout, so the returned height is the height of
    // what is drawn.
    double text(const QString &content, Style style, QPointF at, double width, bool draw)
    {
        const Lines lines = layOut(content, fontFor(style), width);
        if (draw) {
            m_painter.setPen(Qt::black);
            lines.layout->draw(&m_painter, at);
        }
        return lines.height;
    }

    double lineHeight(Style style) const
    {
        const QFontMetricsF metrics(fontFor(style), &m_device);
        return metrics.height() + metrics.leading();
    }

    // One line whose blanks («____») are drawn `stretch` times wider, so that there is room to
    // write in them; the text stays the same. Returns the width drawn.
    double lineWithBlanks(const QString &content, const QFont &font, QPointF baseline, double stretch)
    {
        // The text is split into runs of underscores and runs of everything else: "3 + 4 = ____"
        // becomes "3 + 4 = " and "____".
        static const QRegularExpression pieces(QStringLiteral("_+|[^_]+"));
        QFont wide = font;
        // The factor becomes a percentage stretch: 2.0 gives 200.
        wide.setStretch(int(stretch * 100));
        const QFontMetricsF metrics(font, &m_device);
        const QFontMetricsF wideMetrics(wide, &m_device);
        m_painter.setPen(Qt::black);
        double x = baseline.x();
        for (auto it = pieces.globalMatch(content); it.hasNext();) {
            const QString part = it.next().captured();
            const bool blank = part.startsWith(u'_');
            m_painter.setFont(blank ? wide : font);
            m_painter.drawText(QPointF(x, baseline.y()), part);
            // x moves by the advance of the font the piece was drawn in, so the wide blanks push
            // the following text to the right.
            x += blank ? wideMetrics.horizontalAdvance(part) : metrics.horizontalAdvance(part);
        }
        return x - baseline.x();
    }

    // How much wider the blanks may be drawn for the line to fill `width`, at most `most`.
    double blankStretch(const QString &content, const QFont &font, double width, double most) const
    {
        const QFontMetricsF metrics(font, &m_device);
        QString words = content;
        words.remove(u'_');
        // The width taken by the blanks is the width of the whole line minus its width with the
        // underscores removed.
        const double blanks = metrics.horizontalAdvance(content) - metrics.horizontalAdvance(words);
        // With no underscores there is nothing to stretch, and returning early also avoids
        // dividing by zero.
        if (blanks <= 0)
            return 1.0;
        // Words 60 units wide and blanks 20 wide in a width of 100 give (100 − 60) / 20 = 2. A
        // width of 200 would give 7, which is cut to most; a line already too wide is kept at 1,
        // so blanks never shrink.
        return std::clamp((width - metrics.horizontalAdvance(words)) / blanks, 1.0, most);
    }

    // The pupil's line: its blanks drawn wider, so that the line fills the width.
    double pupilLine(const QString &content, double y, bool draw)
    {
        const QFont font = fontFor(Style::Pupil);
        if (draw) {
            // The baseline lies one ascent below y, so the top of the text starts at y.
            const double ascent = QFontMetricsF(font, &m_device).ascent();
            lineWithBlanks(content, font, QPointF(0, y + ascent), blankStretch(content, font, m_width, 3.0));
        }
        // The height is the same whether or not the line is drawn, so the measuring pass and the
        // drawing pass agree.
        return lineHeight(Style::Pupil) + mm(4);
    }

    // ---- lines and boxes

    void rule(double x, double y, double width)
    {
        m_painter.setPen(QPen(Qt::black, mm(kRulePenMm)));
        m_painter.drawLine(QPointF(x, y), QPointF(x + width, y));
    }

    void cutLine(double y)
    {
        QPen pen(Qt::black, mm(kRulePenMm), Qt::DashLine);
        m_painter.setPen(pen);
        m_painter.drawLine(QPointF(0, y), QPointF(m_width, y));
    }

    // The first rule lies one spacing below y, so count rules take count spacings, plus 2 mm:
    // three rules take 25.5 + 2 = 27.5 mm, and zero rules still take 2 mm.
    double rules(int count, double x, double y, double width, bool draw)
    {
        if (draw) {
            for (int i = 1; i <= count; ++i)
                rule(x, y + i * mm(kRuleSpacingMm), width);
        }
        return count * mm(kRuleSpacingMm) + mm(2);
    }

    void box(QPointF topLeft)
    {
        m_painter.setPen(QPen(Qt::black, mm(kBoxPenMm)));
        // No brush is set, so the box stays an outline to tick by hand.
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(QRectF(topLeft, QSizeF(mm(kBoxMm), mm(kBoxMm))));
    }

    // The answers side by side when each fits its share of the width, else one under another.
    double choices(const QStringList &answers, double y, bool draw)
    {
        const double indent = mm(kChoiceIndentMm);
        const double boxRoom = mm(kBoxMm) + mm(2.5);
        const double width = m_width - indent;
        const QFont font = fontFor(Style::Text);
        const QFontMetricsF metrics(font, &m_device);
        const double line = lineHeight(Style::Text);
        // A side-by-side row is as tall as the taller of a text line and a box, plus 2.5 mm.
        const double rowHeight = std::max(line, mm(kBoxMm)) + mm(2.5);
        // For a width of 160 mm and three answers, each column is (160 − 2 × 6) / 3 ≈ 49.3 mm.
        // With no answers the full width is used, all_of below is true, and the result is one
        // empty row.
        const double column = answers.isEmpty() ? width : (width - (answers.size() - 1) * mm(kColumnGapMm)) / answers.size();
        // The row is used only if every answer fits beside its box without wrapping; a single long
        // answer puts them all one under another.
        const bool sideBySide = std::all_of(answers.begin(), answers.end(), [&](const QString &answer) {
            return boxRoom + metrics.horizontalAdvance(answer) <= column;
        });
        // The box is centred on the first text line.
        const double boxTop = (line - mm(kBoxMm)) / 2;
        double height = 0;
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const double x = indent + (sideBySide ? i * (column + mm(kColumnGapMm)) : 0);
            const double top = y + (sideBySide ? 0 : height);
            const double textWidth = (sideBySide ? column : width) - boxRoom;
            const double textHeight = text(answers[i], Style::Text, QPointF(x + boxRoom, top), textWidth, draw);
            if (draw)
                box(QPointF(x, top + boxTop));
            // Stacked answers add their wrapped height, at least one line each, so a wrapped
            // answer pushes the next one down.
            if (!sideBySide)
                height += std::max(textHeight, line) + mm(2.5);
        }
        // Side by side, every answer fits on one line, so one row height is enough; 1 mm is added
        // below either layout.
        return (sideBySide ? rowHeight : height) + mm(1);
    }

    // ---- grids

    // Examples and key lists: rows of cells that may break between pages.
    static bool isGrid(const Block &block)
    {
        // Only these two kinds may break between rows; every other block moves to a new page as a
        // whole.
        return block.kind == Block::Kind::Grid || block.kind == Block::Kind::Examples;
    }

    double gridRow(const Block &block, qsizetype firstItem, double y, bool draw)
    {
        // At least one column, so that the width division below never divides by zero.
        const int columns = std::max(1, block.columns);
        const double width = (m_width - (columns - 1) * mm(kColumnGapMm)) / columns;
        if (block.kind == Block::Kind::Examples) {
            // One line each, in the middle of a row high enough to write the result in its
            // blank, which is drawn twice as wide as its characters.
            const QFont font = fontFor(Style::Example);
            const QFontMetricsF metrics(font, &m_device);
            // The line of text is centred vertically in the 12 mm row: (row − text height) / 2
            // from the top, plus the ascent down to the baseline.
            const double baseline = y + (mm(kExampleRowMm) - metrics.height()) / 2 + metrics.ascent();
            // When only measuring, the loop draws nothing, since the row height is fixed. The last
            // row may have fewer items than columns.
            for (int c = 0; c < columns && draw && firstItem + c < block.texts.size(); ++c) {
                const QString &example = block.texts[firstItem + c];
                lineWithBlanks(example, font, QPointF(c * (width + mm(kColumnGapMm)), baseline),
                               blankStretch(example, font, width, 2.0));
            }
            return mm(kExampleRowMm);
        }
        // A key's row is as high as its longest text.
        double height = 0;
        // Key rows are measured by laying out their texts, so this loop runs even when nothing is
        // drawn.
        for (int c = 0; c < columns && firstItem + c < block.texts.size(); ++c) {
            const QPointF at(c * (width + mm(kColumnGapMm)), y);
            height = std::max(height, text(block.texts[firstItem + c], Style::Key, at, width, draw));
        }
        return height + mm(1.5);
    }

    // y does not change a row's height, so 0 serves for measuring.
    double firstRowHeight(const Block &block) { return gridRow(block, 0, 0, false); }

    double grid(const Block &block, double y, bool draw)
    {
        double height = 0;
        // Rows start every `columns` items: 20 examples in 3 columns give rows at items 0, 3, …,
        // 18, seven rows in all.
        for (qsizetype i = 0; i < block.texts.size(); i += std::max(1, block.columns))
            height += gridRow(block, i, y + height, draw);
        return height + mm(2);
    }

    void flowGrid(const Block &block)
    {
        for (qsizetype i = 0; i < block.texts.size(); i += std::max(1, block.columns)) {
            // Each row is measured, the page is turned if it does not fit, and only then is it
            // drawn at the new m_y.
            const double height = gridRow(block, i, m_y, false);
            if (m_y > 0 && m_y + height > m_height)
                newPage();
            m_y += gridRow(block, i, m_y, true);
        }
        // The same 2 mm that grid() adds, so flowed and unbroken grids end at the same spacing.
        m_y += mm(2);
    }

    // ---- blocks

    double drawBlock(const Block &block, double y, bool draw)
    {
        // A block without texts yields an empty string here instead of failing.
        const QString first = block.texts.value(0);
        switch (block.kind) {
        case Block::Kind::PupilLine:
            return pupilLine(first, y, draw);
        case Block::Kind::Heading:
            return text(first, Style::Heading, QPointF(0, y), m_width, draw) + mm(3);
        case Block::Kind::Subheading:
            // Subheadings get 2 mm above and 2 mm below, with the text drawn from the lower edge
            // of the top space.
            return mm(2) + text(first, Style::Subheading, QPointF(0, y + mm(2)), m_width, draw) + mm(2);
        case Block::Kind::Text:
            return text(first, Style::Text, QPointF(0, y), m_width, draw) + mm(2);
        case Block::Kind::Equations: {
            const qsizetype count = std::max<qsizetype>(1, block.texts.size());
            // Equations sit side by side in equal columns 12 mm apart (twice the column gap); with
            // no texts, count is 1 and nothing is drawn.
            const double width = (m_width - (count - 1) * mm(kColumnGapMm * 2)) / count;
            double height = 0;
            for (qsizetype i = 0; i < block.texts.size(); ++i) {
                const double x = i * (width + mm(kColumnGapMm * 2));
                const double textHeight = text(block.texts[i], Style::Equation, QPointF(x, y), width, draw);
                // Each column's rules start 1 mm above the bottom of its text; the block is as
                // tall as its tallest column.
                height = std::max(height, textHeight + rules(block.lines, x, y + textHeight - mm(1), width, draw));
            }
            return height + mm(2);
        }
        case Block::Kind::WritingLines:
            // The rules start 1 mm higher and that millimetre is added back, so the block takes
            // the rules' height.
            return rules(block.lines, 0, y - mm(1), m_width, draw) + mm(1);
        case Block::Kind::Choices:
            return choices(block.texts, y, draw);
        case Block::Kind::Grid:
        case Block::Kind::Examples:
            return grid(block, y, draw);
        }
        return 0;
    }

    // Blocks are stacked as if from the top of a page, measured only; paintSection compares the
    // total with the room left.
    double groupHeight(const Group &group)
    {
        double height = 0;
        for (const Block &block : group.blocks)
            height += drawBlock(block, height, false);
        return height;
    }

    QPagedPaintDevice &m_device;
    QPainter m_painter;
    const double m_mm;
    const double m_width;
    const double m_height;
    // Vertical position on the current page, in device units.
    double m_y = 0;
    int m_pages = 0;
};

QString unwritableReason(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("это папка, а нужно имя файла");
    // The folder is that of the absolute path, so a bare file name is checked against the current
    // directory.
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("папки «%1» нет").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isWritable())
        return QStringLiteral("нет прав на запись в папку «%1»").arg(QDir::toNativeSeparators(folder.filePath()));
    if (info.exists() && !info.isWritable())
        return QStringLiteral("файл защищён от записи");
    return QStringLiteral("не удалось записать файл (диск заполнен или недоступен)");
}

} // namespace

void preparePage(QPagedPaintDevice &device)
{
    // Portrait A4 with equal margins on every side, given in millimetres.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(pageMarginMm, pageMarginMm, pageMarginMm, pageMarginMm), QPageLayout::Millimeter);
}

int paintDocument(const Document &document, QPagedPaintDevice &device)
{
    Layout layout(device);
    // Returning 0 pages is how callers learn that the device could not be painted on.
    if (!layout.begin())
        return 0;
    layout.paint(document);
    return layout.end();
}

std::optional<QString> writePdf(const Document &document, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return unwritableReason(path);
    {
        // The inner scope ends the writer before the file is committed.
        QPdfWriter writer(&file);
        writer.setTitle(document.title);
        writer.setCreator(creatorName);
        // At 600 dpi one millimetre is about 23.6 device units.
        writer.setResolution(600);
        preparePage(writer);
        // With no pages painted, cancelWriting makes the commit below leave the target untouched.
        if (paintDocument(document, writer) == 0) {
            file.cancelWriting();
            return unwritableReason(path);
        }
    }
    // The commit renames the temporary file into place; if it fails, the reason is looked up the
    // same way.
    if (!file.commit())
        return unwritableReason(path);
    return std::nullopt;
}

} // namespace paper
