// Run by CTest at device pixel ratios 1, 2 and 3 (QT_SCALE_FACTOR): every window keeps its
// 96-dpi layout, its pictures are drawn at the screen's ratio and its captions stay inside.
#include "shell/launcher.h"
#include "shell/mainwindow.h"
#include "testutil.h"
#include "ui/svgpicture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTest>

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
    QImage sharp(contents.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    sharp.fill(picture->palette().color(picture->backgroundRole()));
    {
        QPainter painter(&sharp);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer renderer(picture->source());
        const QSizeF size = picture->stretch() ? QSizeF(contents.size()) : QSizeF(renderer.defaultSize());
        renderer.render(&painter, QRectF(QPointF(0, 0), size * ratio));
    }
    const QImage image = shown.toImage().copy(QRect(contents.topLeft() * ratio, contents.size() * ratio));
    qint64 sum = 0, count = 0;
    for (int y = 0; y < sharp.height(); y += 2)
        for (int x = 0; x < sharp.width(); x += 2, ++count) {
            const QRgb a = image.pixel(x, y), b = sharp.pixel(x, y);
            sum += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    return count ? double(sum) / (3.0 * double(count)) : 0.0;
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
    }

    void mainWindowBackgroundIsSharp()
    {
        shell::Launcher launcher;
        shell::MainWindow window(&launcher);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *background = window.findChild<gui::SvgPicture *>(QStringLiteral("imgBackground"));
        QVERIFY(distanceFromSharp(background) < 3.0);
    }
};

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
