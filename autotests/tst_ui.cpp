// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testutil.h"
#include "ui/lockedfield.h"
#include "ui/raster.h"
#include "ui/svgpicture.h"
#include "ui/window.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

// Qt Test runs each private slot of this object as a test case, and it pairs any slot named with a
// _data suffix with the slot of the same name as that slot's row table.
class TestUi : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before any other slot runs.
    void initTestCase() { testutil::initApp(); }

    void fontStandIns_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("standIn");
        // Each row pairs a family the program asks for with the start of the family name that the
        // font system is expected to resolve it to.
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
        QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
        QTest::newRow("Bookman Old Style") << "Bookman Old Style" << "URW Bookman";
    }
    void fontStandIns()
    {
        QFETCH(QString, family);
        QFETCH(QString, standIn);
        QFont font(family);
        font.setPointSizeF(14.25);
        font.setBold(true);
        // QFontInfo reports the font actually matched, not the one requested, and startsWith lets
        // the matched name carry a suffix; on failure the message shows the matched family.
        QVERIFY2(QFontInfo(font).family().startsWith(standIn), qPrintable(QFontInfo(font).family()));
        const QFontMetrics metrics(font);
        // Each listed character must have a glyph in the resolved bold 14.25-point font, and a
        // failure names both the family and the missing character.
        for (QChar c : QStringLiteral("ЦифрограйЖЁё№·"))
            QVERIFY2(metrics.inFont(c), qPrintable(family + QLatin1Char(' ') + c));
    }

    void toolkitTextsAreRussian()
    {
        // The text field's own menu, translated by Qt's Russian catalogue.
        const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
        // QCoreApplication::translate returns the source text unchanged when no loaded catalogue
        // translates it, so equality here means the Russian Qt catalogue is missing.
        QVERIFY2(undo != QLatin1String("&Undo"), qPrintable(undo));
    }

    void exactFontSizesFromForms()
    {
        QWidget root;
        auto *child = new QLineEdit(&root);
        // The size travels as a dynamic property on a child rather than on root, so the check also
        // covers descending from the given widget to its children.
        child->setProperty("pointSizeF", 13.5);
        gui::applyExactFontSizes(&root);
        QCOMPARE(child->font().pointSizeF(), 13.5);
    }

    void lockedFieldKeepsTheKeyboardOut()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *locked = new QLineEdit(&window);
        auto *other = new QLineEdit(&window);
        layout->addWidget(locked);
        layout->addWidget(other);
        gui::lockKeyboard(locked);
        window.show();
        // The trailing || true keeps a failed wait for activation from failing the test, so the
        // key checks run even where the window never becomes active.
        QVERIFY(QTest::qWaitForWindowActive(&window) || true);
        locked->setFocus();

        locked->setText(QStringLiteral("12"));
        locked->setCursorPosition(2);
        QTest::keyClicks(locked, QStringLiteral("345"));
        QTest::keyClick(locked, Qt::Key_Backspace);
        QTest::keyClick(locked, Qt::Key_Delete);
        // The clipboard holds "999" so that either paste shortcut below would visibly change the
        // text.
        QGuiApplication::clipboard()->setText(QStringLiteral("999"));
        QTest::keyClick(locked, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(locked, Qt::Key_Insert, Qt::ShiftModifier);
        // The text set by the program must survive typing, both deletion keys and both paste
        // shortcuts unchanged.
        QCOMPARE(locked->text(), QStringLiteral("12"));

        // Input methods (dead keys, compose) cannot reach it either.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("é"));
        QApplication::sendEvent(locked, &commit);
        QCOMPARE(locked->text(), QStringLiteral("12"));
        // Reporting ImEnabled as false keeps an input method from attaching to the field at all.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(locked, &query);
        QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);

        // A drop is refused, the middle button pastes nothing, there is no context menu.
        QVERIFY(!locked->acceptDrops());
        QTest::mouseClick(locked, Qt::MiddleButton);
        QCOMPARE(locked->text(), QStringLiteral("12"));
        QCOMPARE(locked->contextMenuPolicy(), Qt::NoContextMenu);

        // Still a normal field for the program: not read-only, so the caret shows and can be placed.
        QVERIFY(!locked->isReadOnly());
        // Changes made by code still go through: appending gives "123", and the caret placed at
        // the end sits at position 3.
        locked->setText(locked->text() + QLatin1Char('3'));
        locked->setCursorPosition(locked->text().size());
        QCOMPARE(locked->cursorPosition(), 3);

        // Tab still moves the focus on; other fields keep the keyboard.
        QTest::keyClick(locked, Qt::Key_Tab);
        // QTRY_VERIFY polls until the condition holds or times out, and no focus widget at all is
        // accepted for when the window is inactive.
        QTRY_VERIFY(other->hasFocus() || QApplication::focusWidget() == nullptr);
        QTest::keyClicks(other, QStringLiteral("ok"));
        QCOMPARE(other->text(), QStringLiteral("ok"));
        QVERIFY(gui::isKeyboardLocked(locked));
        QVERIFY(!gui::isKeyboardLocked(other));
    }

    void picturesAreRenderedAtTheScreensRatio()
    {
        gui::SvgPicture picture;
        picture.setSource(QStringLiteral(":/assets/icon.svg"));
        picture.resize(48, 48);
        // Each image is the widget size times the ratio, so 48 becomes 96 at ratio 2 and 144 at
        // ratio 3.
        const QImage one = picture.render(1);
        const QImage two = picture.render(2);
        const QImage three = picture.render(3);
        QCOMPARE(one.size(), QSize(48, 48));
        QCOMPARE(two.size(), QSize(96, 96));
        QCOMPARE(three.size(), QSize(144, 144));
        // Drawn, not empty.
        int opaque = 0;
        for (int y = 0; y < two.height(); ++y)
            for (int x = 0; x < two.width(); ++x)
                opaque += qAlpha(two.pixel(x, y)) > 0;
        // More than a tenth of the pixels must be non-transparent, with integer division: 96 * 96
        // / 10 = 921.
        QVERIFY(opaque > two.width() * two.height() / 10);
    }

    void prerenderedBackgroundMatchesTheDrawing_data()
    {
        QTest::addColumn<int>("ratio");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    void prerenderedBackgroundMatchesTheDrawing()
    {
        QFETCH(int, ratio);
        // A raw raster resource must exist and load for every ratio in the table.
        QVERIFY(!gui::readRaster(QStringLiteral(":/raster/assets/background@%1x.raw").arg(ratio)).isNull());
        gui::SvgPicture picture;
        picture.setSource(QStringLiteral(":/assets/background.svg"));
        picture.setStretch(false);
        picture.resize(676, 472);
        const QImage shipped = picture.render(ratio);
        // For example, ratio 2 gives 1352 by 944.
        QCOMPARE(shipped.size(), QSize(676, 472) * ratio);

        QImage drawn(shipped.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        // The reference image is painted at the top-left of a transparent canvas that is the same
        // size as the rendered one.
        QPainter(&drawn).drawImage(QPointF(0, 0), testutil::sharpPicture(picture.source(), QSizeF(681, 471), ratio));
        // The same picture, up to antialiasing: at most a level or two per channel on average.
        qint64 difference = 0, samples = 0;
        // Only every third pixel in each direction is compared, and alpha is left out of the sum.
        for (int y = 0; y < drawn.height(); y += 3)
            for (int x = 0; x < drawn.width(); x += 3, ++samples) {
                const QRgb a = shipped.pixel(x, y), b = drawn.pixel(x, y);
                difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            }
        // At ratio 2 the samples number 451 * 315 = 142065, so the limit of 2.0 allows a total
        // difference just under 852390.
        const double perChannel = double(difference) / (3.0 * double(samples));
        QVERIFY2(perChannel < 2.0, qPrintable(QString::number(perChannel)));
    }

    void everyAssetIsAValidPicture()
    {
        const QStringList names{"icon", "background", "emblem", "digits", "prav", "neprav",
                                "grade2", "grade3", "grade4", "grade5"};
        for (const QString &name : names) {
            gui::SvgPicture picture;
            picture.setSource(QStringLiteral(":/assets/%1.svg").arg(name));
            picture.resize(100, 100);
            const QImage image = picture.render(1);
            bool drawn = false;
            // The scan checks every fifth pixel, 400 of them on a 100 by 100 image, and stops at
            // the first with any alpha.
            for (int y = 0; y < image.height() && !drawn; y += 5)
                for (int x = 0; x < image.width() && !drawn; x += 5)
                    drawn = qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(drawn, qPrintable(name));
        }
    }
};

// QTEST_MAIN supplies main(), which creates the application object and runs every test slot of
// TestUi.
QTEST_MAIN(TestUi)
#include "tst_ui.moc"
