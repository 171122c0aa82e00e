// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Run by CTest at device pixel ratios 1, 1.25, 1.5, 1.75, 2, 2.5 and 3 (QT_SCALE_FACTOR): every
// window keeps its 96-dpi layout, its pictures are drawn at the screen's ratio, its captions stay
// inside, and every frame, box and line is drawn whole and even on all four sides.
#include "cards/cardwindow.h"
#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "testutil.h"
#include "ui/picture.h"
#include "ui/raster.h"
#include "ui/svgpicture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <cmath>
#include <memory>

using shell::WindowKind;

namespace {

struct Opened {
    const char *name;
    WindowKind kind;
    int variant;
    QSize client;
};

const Opened windows[] = {
    {"frmKartochka", WindowKind::Cards, 0, {800, 600}},
    {"frmTest1", WindowKind::Test, 1, {694, 469}},
    {"frmTest10", WindowKind::Test, 10, {694, 469}},
    {"Form1", WindowKind::Trainer, 0, {749, 600}},
    {"frmHelp", WindowKind::Help, 0, {621, 425}},
    {"frmabout2", WindowKind::About, 0, {643, 629}},
};

double expectedRatio()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// How far a picture painted on screen is from the same SVG drawn directly at the screen's
// ratio: 0 for a sharp picture, large for a bitmap drawn at a lower ratio and scaled up.
double distanceFromSharp(gui::SvgPicture *picture)
{
    const QPixmap shown = picture->grab();
    const QRect contents = picture->contentsRect();
    const qreal ratio = shown.devicePixelRatio();
    const QSizeF size = picture->stretch() ? QSizeF(contents.size()) : QSizeF(gui::pictureSize(picture->source()));
    QImage sharp(contents.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    sharp.fill(picture->palette().color(picture->backgroundRole()));
    QPainter(&sharp).drawImage(QPointF(0, 0), testutil::sharpPicture(picture->source(), size, ratio));
    const QImage image = shown.toImage().copy(QRect(contents.topLeft() * ratio, contents.size() * ratio));
    qint64 sum = 0, count = 0;
    for (int y = 0; y < sharp.height(); y += 2)
        for (int x = 0; x < sharp.width(); x += 2, ++count) {
            const QRgb a = image.pixel(x, y), b = sharp.pixel(x, y);
            sum += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    return count ? double(sum) / (3.0 * double(count)) : 0.0;
}


// The device pixels a rectangle of the window covers, rounded the way the toolkit rounds a
// widget's rectangle: each edge to the nearest pixel boundary.
QRect devicePixels(const QRect &logical, qreal ratio)
{
    return QRect(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                 QPoint(qRound((logical.right() + 1) * ratio) - 1, qRound((logical.bottom() + 1) * ratio) - 1));
}

int contrast(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

enum Side { Top, Bottom, Left, Right };
const char *const sideNames[] = {"top", "bottom", "left", "right"};

// One side of a border as the grab shows it, along the side (its rounded corners left out) and
// two logical pixels deep: the line is where pixels differ from what lies just inside by at least
// half as much as they do at most (`peak`), so faint shadows beside it do not count; `thickness`
// is its usual width in device pixels and `whole` the share of the side where it is that wide.
struct SideScan {
    int thickness = 0;
    int peak = 0;
    QRgb colour = 0; // of the line where it stands out most
    double whole = 0;
};

SideScan scanSide(const QImage &shot, const QRect &box, Side side, qreal ratio)
{
    const bool horizontal = side == Top || side == Bottom;
    const int length = horizontal ? box.width() : box.height();
    const int depth = qMax(2, qRound(2 * ratio));
    const int corner = qRound(4 * ratio);
    auto pixel = [&](int along, int in) {
        int x = 0, y = 0;
        switch (side) {
        case Top: x = box.left() + along; y = box.top() + in; break;
        case Bottom: x = box.left() + along; y = box.bottom() - in; break;
        case Left: x = box.left() + in; y = box.top() + along; break;
        case Right: x = box.right() - in; y = box.top() + along; break;
        }
        return shot.pixel(x, y);
    };
    auto commonest = [](const QHash<int, int> &counts) {
        int best = 0, most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > most || (it.value() == most && it.key() > best)) {
                most = it.value();
                best = it.key();
            }
        }
        return std::pair{best, most};
    };
    // What lies inside the border: the commonest colour just beyond it (text may cross it).
    QHash<int, int> inside;
    for (int along = corner; along < length - corner; ++along)
        ++inside[int(pixel(along, depth) & 0xffffff)];
    const QRgb reference = QRgb(commonest(inside).first) | 0xff000000;

    QHash<int, int> peaks, colours;
    for (int along = corner; along < length - corner; ++along) {
        int peak = 0;
        QRgb colour = reference;
        for (int in = 0; in < depth; ++in) {
            if (contrast(pixel(along, in), reference) > peak) {
                peak = contrast(pixel(along, in), reference);
                colour = pixel(along, in);
            }
        }
        ++peaks[peak];
        ++colours[int(colour & 0xffffff)];
    }
    SideScan scan;
    scan.peak = commonest(peaks).first;
    scan.colour = QRgb(commonest(colours).first);
    if (scan.peak < 8)
        return scan; // no line at all
    // The line's thickness at each place: the run of pixels of the line's colour from the first
    // one that stands out (so text or a scroll bar's own edge just inside is not counted).
    QHash<int, int> counts;
    int positions = 0;
    for (int along = corner; along < length - corner; ++along, ++positions) {
        int in = 0;
        while (in < depth && 2 * contrast(pixel(along, in), reference) < scan.peak)
            ++in;
        int count = 0;
        for (; in < depth && 3 * contrast(pixel(along, in), scan.colour) < scan.peak; ++in)
            ++count;
        ++counts[count];
    }
    // Content drawn right beside the line (the clipped top of the next text line) may widen it
    // here and there; only places where it is thinner break it.
    scan.thickness = commonest(counts).first;
    int whole = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        whole += it.key() >= scan.thickness ? it.value() : 0;
    scan.whole = positions ? double(whole) / positions : 0;
    return scan;
}

// Checks the border drawn along `logical` (window coordinates): present on every side it has,
// whole along each, and as thick as the opposite side. Returns an empty string when it is fine.
QString checkBorder(const QImage &shot, const QRect &logical, qreal ratio, bool withTop = true)
{
    const QRect box = devicePixels(logical, ratio);
    if (box.width() < qRound(12 * ratio) || box.height() < qRound(12 * ratio))
        return {};
    SideScan scans[4];
    QStringList faults;
    for (Side side : {Top, Bottom, Left, Right}) {
        if (side == Top && !withTop)
            continue;
        scans[side] = scanSide(shot, box, side, ratio);
        if (scans[side].thickness == 0)
            faults << QStringLiteral("%1 edge missing").arg(QLatin1String(sideNames[side]));
        else if (scans[side].whole < 0.9)
            faults << QStringLiteral("%1 edge broken (%2 % whole)")
                          .arg(QLatin1String(sideNames[side]))
                          .arg(qRound(scans[side].whole * 100));
    }
    auto compare = [&](Side a, Side b) {
        if (scans[a].thickness != scans[b].thickness)
            faults << QStringLiteral("%1 %2 px, %3 %4 px")
                          .arg(QLatin1String(sideNames[a]))
                          .arg(scans[a].thickness)
                          .arg(QLatin1String(sideNames[b]))
                          .arg(scans[b].thickness);
        // A line blurred across two pixels is paler than its crisp opposite.
        if (contrast(scans[a].colour, scans[b].colour) > 24)
            faults << QStringLiteral("%1 line #%2, %3 line #%4")
                          .arg(QLatin1String(sideNames[a]))
                          .arg(scans[a].colour & 0xffffff, 6, 16, QLatin1Char('0'))
                          .arg(QLatin1String(sideNames[b]))
                          .arg(scans[b].colour & 0xffffff, 6, 16, QLatin1Char('0'));
    };
    if (withTop)
        compare(Top, Bottom);
    compare(Left, Right);
    return faults.join(QStringLiteral(", "));
}

// Every frame, box border and line of a window, checked in one grab of the whole window (a
// control's edges fall between device pixels only where it sits in its window).
QStringList borderFaults(QWidget *window)
{
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = window->devicePixelRatioF();
    QStringList faults;
    auto report = [&](QWidget *widget, const QString &fault) {
        if (!fault.isEmpty())
            faults << widget->objectName() + QStringLiteral(" (") + QLatin1String(widget->metaObject()->className())
                    + QStringLiteral("): ") + fault;
    };
    auto inWindow = [&](QWidget *widget, const QRect &rect) {
        return QRect(widget->mapTo(window, rect.topLeft()), rect.size());
    };
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->objectName().isEmpty())
            continue;
        if (auto *frame = qobject_cast<QFrame *>(widget)) {
            if (frame->frameShape() != QFrame::NoFrame && frame->frameWidth() > 0) {
                report(frame, checkBorder(shot, inWindow(frame, frame->frameRect()), ratio));
            } else if (frame->autoFillBackground() && frame->height() <= 4) {
                // A line: whole along its length, no thinner than it is in logical pixels.
                const QRect line = devicePixels(inWindow(frame, frame->rect()), ratio).adjusted(0, -1, 0, 1);
                const QRgb colour = frame->palette().color(frame->backgroundRole()).rgb();
                int full = 0;
                for (int y = line.top(); y <= line.bottom(); ++y) {
                    int drawn = 0;
                    for (int x = line.left() + 1; x < line.right(); ++x)
                        drawn += contrast(shot.pixel(x, y), colour) <= 8 ? 1 : 0;
                    if (drawn == line.width() - 2)
                        ++full;
                    else if (drawn > 0)
                        report(frame, QStringLiteral("row %1 of the line drawn in part").arg(y));
                }
                if (full < int(frame->height() * ratio))
                    report(frame, QStringLiteral("%1 device pixels thick").arg(full));
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            if (edit->hasFrame())
                report(edit, checkBorder(shot, inWindow(edit, edit->rect()), ratio));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            report(combo, checkBorder(shot, inWindow(combo, combo->rect()), ratio));
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            if (!button->isFlat())
                report(button, checkBorder(shot, inWindow(button, button->rect()), ratio));
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            // The top line is broken by the caption on purpose.
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect rect = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
            report(box, checkBorder(shot, inWindow(box, rect), ratio, box->title().isEmpty()));
        }
    }
    return faults;
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testutil::initApp(); }

    void screenHasTheRatio() { QCOMPARE(qApp->devicePixelRatio(), expectedRatio()); }

    void windowsKeepTheirLayout_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(windows)); ++i)
            QTest::newRow(windows[i].name) << i;
    }
    void windowsKeepTheirLayout()
    {
        QFETCH(int, index);
        const Opened &o = windows[index];
        shell::Launcher launcher;
        QWidget *window = launcher.open(o.kind, o.variant);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->objectName(), QString::fromLatin1(o.name));
        const int menu = window->size().height() - o.client.height(); // the trainer's menu bar
        QCOMPARE(window->size().width(), o.client.width());
        QVERIFY(menu >= 0 && menu < 40);

        // The whole window is drawn at the screen's ratio.
        const QPixmap shot = window->grab();
        QCOMPARE(shot.devicePixelRatio(), expectedRatio());
        QCOMPARE(shot.size(), window->size() * expectedRatio());

        // Pictures are sharp at this ratio.
        for (gui::SvgPicture *picture : window->findChildren<gui::SvgPicture *>()) {
            if (!picture->isVisible())
                continue;
            const double distance = distanceFromSharp(picture);
            QVERIFY2(distance < 3.0, qPrintable(picture->objectName() + QStringLiteral(": ") + QString::number(distance)));
        }

        // Plain captions stay inside their boxes (labels and buttons that fit or wrap their own
        // text on purpose are checked by their windows' tests).
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty() || label->metaObject() != &QLabel::staticMetaObject)
                continue;
            const QRect box = label->contentsRect();
            if (label->wordWrap()) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height() + 2, qPrintable(label->objectName()));
            } else {
                const int width = label->fontMetrics().horizontalAdvance(label->text());
                QVERIFY2(width <= box.width(), qPrintable(label->objectName()));
            }
        }
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            const QMetaObject *meta = button->metaObject();
            if (!button->isVisible() || button->text().isEmpty()
                || (meta != &QPushButton::staticMetaObject && meta != &QCheckBox::staticMetaObject))
                continue;
            const int text = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
            QVERIFY2(text <= button->width(), qPrintable(button->objectName()));
        }

        // Option buttons and check boxes show their whole circle or box, also where the control
        // is lower than the style's usual indicator (the trainer's 13-pixel option buttons).
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
            if (!button->isVisible() || (!radio && !qobject_cast<QCheckBox *>(button)))
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect indicator = button->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
            QVERIFY2(button->rect().contains(indicator),
                     qPrintable(button->objectName() + QStringLiteral(": indicator cut")));
        }
    }

    // Frames, boxes and lines whole and even, in every window and in the card window with a
    // card whose problem needs the scroll bar.
    void bordersAreWholeAndEven_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(windows)); ++i)
            QTest::newRow(windows[i].name) << i;
        QTest::newRow("frmKartochka with card 7") << -1;
        QTest::newRow("main window") << -2;
    }
    void bordersAreWholeAndEven()
    {
        QFETCH(int, index);
        shell::Launcher launcher;
        std::unique_ptr<QWidget> owned;
        QWidget *window = nullptr;
        if (index >= 0) {
            window = launcher.open(windows[index].kind, windows[index].variant);
        } else if (index == -1) {
            auto *cards = new cards::CardWindow;
            owned.reset(cards);
            cards->findChild<QComboBox *>(QStringLiteral("cboKart"))->setCurrentIndex(6);
            cards->loadCard();
            window = cards;
        } else {
            owned = std::make_unique<shell::MainWindow>(&launcher);
            window = owned.get();
        }
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList faults = borderFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void mainWindowBackgroundIsSharp()
    {
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *background = window.findChild<gui::SvgPicture *>(QStringLiteral("imgBackground"));
        QVERIFY(distanceFromSharp(background) < 3.0);

        // It comes pre-rendered at this ratio, so start-up does not draw it from the SVG.
        const QImage raster = gui::readRaster(QStringLiteral(":/raster/assets/background@%1x.raw").arg(expectedRatio()));
        QCOMPARE(raster.size(), gui::pictureSize(background->source()) * expectedRatio());
    }
};

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
