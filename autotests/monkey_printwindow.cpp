// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey's table of the print window (frmPechat): what is chosen to print (cards, a test,
// examples), the card range and the number of examples stepped by their buttons, the test list,
// and whether printing responds; what one event may change of them and what a click must change.
//
// «Печать…» is never pressed: its dialog lists the machine's printers through the print system,
// so what it shows and how long it takes depends on the machine and not on the seed, and a soak
// must not send a job to a real printer. It builds the same document as «Сохранить PDF…», which
// the monkey does press. The two file dialogs («Другой файл…», «Сохранить PDF…») are answered
// through the window's own seams, in turn: a good teacher's file or a file to write without
// «.pdf», a broken teacher's file or a file to write under a name ending in «.PDF», cancelled.
// The files live in a scratch folder of the run; a written PDF is checked and removed.

#include "monkey_table.h"

#include "paper/printwindow.h"
#include "testmode/testcatalogue.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdlib>
#include <memory>

namespace monkey {
namespace {

constexpr int kVariants = 10;
constexpr int kLastCard = 100;

// The teacher's files the open seam answers with, in the run's scratch folder.
struct Scratch {
    QTemporaryDir dir;
    QString goodFile;
    QString brokenFile;
    QString brokenWarning; // the warning the broken file gets, as the tests menu gives it
};

QString writeScratchFile(const QTemporaryDir &dir, const QString &name, const QByteArray &contents)
{
    const QString path = QFileInfo(dir.filePath(name)).absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("monkey: cannot write %s", qPrintable(path));
    return path;
}

const Scratch &scratch()
{
    static const Scratch files = [] {
        Scratch s;
        if (!s.dir.isValid())
            qFatal("monkey: no scratch folder for the print window");
        s.goodFile = writeScratchFile(s.dir, QStringLiteral("Деление.gift"),
                                      "::Деление:: Сколько будет 8:2? {=4 ~6 ~10}\n\nСколько будет 9:3? {~2 =3 ~6}\n");
        s.brokenFile = writeScratchFile(s.dir, QStringLiteral("Сломанный.txt"), "Вопрос\nA) 1\nB) 2\nANSWER: C\n");
        const testmode::TestFileContents good = testmode::readTestFileAt(s.goodFile);
        const testmode::TestFileContents broken = testmode::readTestFileAt(s.brokenFile);
        if (!good.ok() || broken.ok())
            qFatal("monkey: the print window's teacher's files are not what they should be");
        s.brokenWarning = testmode::brokenTestFileText(s.brokenFile, broken.errors);
        return s;
    }();
    return files;
}

// What the window's file seams answered, shared with the lambdas the window holds.
struct Seams {
    int opens = 0;
    int saves = 0;
    QString opened; // the last answer of each, empty when cancelled
    QString saved;  // with «.pdf» added as the window adds it
};

// The rectangle a click must hit to press a button: the indicator and the text of a check box or
// an option button, the whole of a push button.
QRect clickRect(QAbstractButton *button)
{
    const bool radio = qobject_cast<QRadioButton *>(button);
    if (!radio && !qobject_cast<QCheckBox *>(button))
        return button->rect();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return button->style()->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option,
                                           button);
}

class PrintTable final : public WindowTable
{
public:
    PrintTable(QWidget *w, Rules rules, Figures &figures);

    QString fingerprint() const override;
    void snapshot() override;
    void check(bool targeted) override;
    void checkFresh() override;
    void checkClick(QWidget *target, QPoint position, bool disabled) override;
    void checkMessages(const QStringList &texts) override { messages = texts; }
    void close(int how) override;
    bool canWork() const override { return true; }
    Work work(int aim) override;

private:
    paper::PrintWindow *printWindow() const { return static_cast<paper::PrintWindow *>(window); }
    bool printable() const;
    // The request the controls show, read from them.
    paper::Request shown() const;
    Press hit(QAbstractButton *button) const;

    enum Box { Kartochki, Test, Primery, Clo, Wih, Umn, Del, Otvety, boxCount };
    QCheckBox *boxes[boxCount];
    QRadioButton *sizes[3];
    QWidget *fraKartochki, *fraTest, *fraPrimery;
    QSpinBox *spnOt, *spnDo, *spnCount;
    QAbstractButton *cmdOtMinus, *cmdOtPlus, *cmdDoMinus, *cmdDoPlus, *cmdCountMinus, *cmdCountPlus;
    QComboBox *cboTest;
    QAbstractButton *cmdFile, *cmdPrint, *cmdPdf, *cmdClose;
    std::shared_ptr<Seams> seams = std::make_shared<Seams>();
    QStringList messages; // this window's boxes in the event

    // The state before the event.
    struct {
        int ot = 1, to = 1, count = 1;
        std::array<bool, boxCount> checked{};
        int size = 0;
        int test = 0, tests = 0;
        QString testData;
        int opens = 0, saves = 0;
    } before;
};

PrintTable::PrintTable(QWidget *w, Rules rules_, Figures &figures_)
    : WindowTable(w, std::move(rules_), figures_)
{
    const char *boxNames[boxCount] = {"chkKartochki", "chkTest", "chkPrimery", "chkClo", "chkWih", "chkUmn", "chkDel", "chkOtvety"};
    for (int i = 0; i < boxCount; ++i)
        boxes[i] = child<QCheckBox>(w, boxNames[i]);
    sizes[0] = child<QRadioButton>(w, "optH1");
    sizes[1] = child<QRadioButton>(w, "optH2");
    sizes[2] = child<QRadioButton>(w, "optH3");
    fraKartochki = child(w, "fraKartochki");
    fraTest = child(w, "fraTest");
    fraPrimery = child(w, "fraPrimery");
    spnOt = child<QSpinBox>(w, "spnOt");
    spnDo = child<QSpinBox>(w, "spnDo");
    spnCount = child<QSpinBox>(w, "spnCount");
    cmdOtMinus = child<QAbstractButton>(w, "cmdOtMinus");
    cmdOtPlus = child<QAbstractButton>(w, "cmdOtPlus");
    cmdDoMinus = child<QAbstractButton>(w, "cmdDoMinus");
    cmdDoPlus = child<QAbstractButton>(w, "cmdDoPlus");
    cmdCountMinus = child<QAbstractButton>(w, "cmdCountMinus");
    cmdCountPlus = child<QAbstractButton>(w, "cmdCountPlus");
    cboTest = child<QComboBox>(w, "cboTest");
    cmdFile = child<QAbstractButton>(w, "cmdFile");
    cmdPrint = child<QAbstractButton>(w, "cmdPrint");
    cmdPdf = child<QAbstractButton>(w, "cmdPdf");
    cmdClose = child<QAbstractButton>(w, "cmdClose");

    const Scratch &files = scratch();
    printWindow()->setOpenFileDialog([seams = seams, &files](QWidget *) {
        const int turn = seams->opens++ % 3;
        seams->opened = turn == 0 ? files.goodFile : turn == 1 ? files.brokenFile : QString();
        return seams->opened;
    });
    printWindow()->setSaveFileDialog([seams = seams, &files](QWidget *) {
        const int turn = seams->saves++ % 3;
        const QString name = turn == 0 ? QStringLiteral("лист") : QStringLiteral("Задания.PDF");
        const QString answer = turn == 2 ? QString() : files.dir.filePath(name);
        seams->saved = turn == 0 ? answer + QStringLiteral(".pdf") : answer;
        return answer;
    });
}

bool PrintTable::printable() const
{
    const bool operation = boxes[Clo]->isChecked() || boxes[Wih]->isChecked() || boxes[Umn]->isChecked() || boxes[Del]->isChecked();
    const bool chosen = boxes[Kartochki]->isChecked() || boxes[Test]->isChecked() || boxes[Primery]->isChecked();
    return chosen && (!boxes[Primery]->isChecked() || operation);
}

paper::Request PrintTable::shown() const
{
    paper::Request request;
    if (boxes[Kartochki]->isChecked()) {
        paper::CardsSheet cards;
        for (int number = spnOt->value(); number <= spnDo->value(); ++number)
            cards.cards << number;
        request.sheets << cards;
    }
    if (boxes[Test]->isChecked()) {
        const int index = cboTest->currentIndex();
        request.sheets << (index < kVariants ? paper::TestSheet{index + 1, {}} : paper::TestSheet{0, cboTest->currentData().toString()});
    }
    if (boxes[Primery]->isChecked()) {
        paper::TrainerSheet examples;
        examples.operations = {boxes[Clo]->isChecked(), boxes[Wih]->isChecked(), boxes[Umn]->isChecked(), boxes[Del]->isChecked()};
        examples.size = sizes[2]->isChecked()   ? trainer::NumberSize::ThreeDigit
                        : sizes[1]->isChecked() ? trainer::NumberSize::TwoDigit
                                                : trainer::NumberSize::OneDigit;
        examples.count = spnCount->value();
        request.sheets << examples;
    }
    request.answers = boxes[Otvety]->isChecked();
    return request;
}

QString PrintTable::fingerprint() const
{
    // The spin boxes' own text fields are the toolkit's parts, which the driver leaves out.
    return QStringLiteral("%1-%2/%3/%4").arg(spnOt->value()).arg(spnDo->value()).arg(spnCount->value()).arg(cboTest->count());
}

void PrintTable::snapshot()
{
    // A PDF the last event wrote has been checked; the folder is left as it was.
    if (!seams->saved.isEmpty()) {
        QFile::remove(seams->saved);
        seams->saved.clear();
    }
    auto &b = before;
    b.ot = spnOt->value();
    b.to = spnDo->value();
    b.count = spnCount->value();
    for (int i = 0; i < boxCount; ++i)
        b.checked[size_t(i)] = boxes[i]->isChecked();
    b.size = sizes[1]->isChecked() ? 1 : sizes[2]->isChecked() ? 2 : 0;
    b.test = cboTest->currentIndex();
    b.tests = cboTest->count();
    b.testData = cboTest->currentData().toString();
    b.opens = seams->opens;
    b.saves = seams->saves;
    messages.clear();
}

void PrintTable::check(bool targeted)
{
    const bool canPrint = printable();
    ++figures.printStates[canPrint ? 1 : 0];

    // The state table: a kind's settings respond exactly while it is chosen, printing exactly
    // when something printable is chosen, the rest always.
    rules.expect(fraKartochki->isEnabled() == boxes[Kartochki]->isChecked(), "the card range responds exactly while «Карточки» is ticked");
    rules.expect(fraTest->isEnabled() == boxes[Test]->isChecked(), "the test list responds exactly while «Тест» is ticked");
    rules.expect(fraPrimery->isEnabled() == boxes[Primery]->isChecked(), "the examples' settings respond exactly while «Примеры» is ticked");
    rules.expect(cmdPrint->isEnabled() == canPrint && cmdPdf->isEnabled() == canPrint,
                 "«Печать…» and «Сохранить PDF…» respond exactly when a kind is ticked, and an operation for examples");
    rules.expect(boxes[Kartochki]->isEnabled() && boxes[Test]->isEnabled() && boxes[Primery]->isEnabled() && boxes[Otvety]->isEnabled()
                     && cmdClose->isEnabled(),
                 "the kinds, the key and «Закрыть» always respond");

    // The counters and their steppers.
    const int ot = spnOt->value(), to = spnDo->value(), count = spnCount->value();
    rules.expect(ot >= 1 && ot <= to && to <= kLastCard, "the card range runs upwards within 1..100");
    rules.expect(spnDo->minimum() == ot, "the last card cannot go below the first");
    rules.expect(count >= 1 && count <= paper::maxExamples, "the number of examples is 1..200");
    rules.expect(spnOt->isReadOnly() && spnDo->isReadOnly() && spnCount->isReadOnly(), "the counters are stepped by their buttons only");
    rules.expect(cmdOtMinus->isEnabledTo(fraKartochki) == (ot > 1) && cmdOtPlus->isEnabledTo(fraKartochki) == (ot < kLastCard)
                     && cmdDoMinus->isEnabledTo(fraKartochki) == (to > ot) && cmdDoPlus->isEnabledTo(fraKartochki) == (to < kLastCard),
                 "a card stepper responds exactly while its number can move that way");
    rules.expect(cmdCountMinus->isEnabledTo(fraPrimery) == (count > 1) && cmdCountPlus->isEnabledTo(fraPrimery) == (count < paper::maxExamples),
                 "an examples stepper responds exactly while the number can move that way");
    rules.expect(int(sizes[0]->isChecked()) + int(sizes[1]->isChecked()) + int(sizes[2]->isChecked()) == 1,
                 "exactly one size of numbers is chosen");

    // The test list: the ten variants, then the teacher's files.
    bool variants = cboTest->count() >= kVariants;
    for (int i = 0; variants && i < kVariants; ++i)
        variants = cboTest->itemText(i) == QStringLiteral("Вариант %1").arg(i + 1) && cboTest->itemData(i).toInt() == i + 1;
    rules.expect(variants, "the test list starts with «Вариант 1» … «Вариант 10»");
    rules.expect(cboTest->currentIndex() >= 0 && cboTest->currentIndex() < cboTest->count(), "a test is always chosen");
    if (printWindow()->request() != shown())
        rules.fail(rules.window() + QStringLiteral(": the request differs from what the controls show"));

    // What the event may have done: one thing at most, and only where it responds.
    if (!targeted)
        return;
    const auto &b = before;
    int changes = 0;
    const bool range = ot != b.ot || to != b.to;
    if (range) {
        ++changes;
        rules.expect(b.checked[Kartochki], "the card range changes only while «Карточки» is ticked");
        rules.expect(std::abs(ot - b.ot) + std::abs(to - b.to) == 1 || (ot == b.ot + 1 && to == ot && b.to == b.ot),
                     "one step moves one end of the card range by one; the last card follows the first up");
    }
    if (count != b.count) {
        ++changes;
        rules.expect(b.checked[Primery] && std::abs(count - b.count) == 1, "the number of examples steps by one while «Примеры» is ticked");
    }
    for (int i = 0; i < boxCount; ++i) {
        if (boxes[i]->isChecked() == b.checked[size_t(i)])
            continue;
        ++changes;
        if (i >= Clo && i <= Del)
            rules.expect(b.checked[Primery], "an operation is ticked only while «Примеры» is ticked");
    }
    const int size = sizes[1]->isChecked() ? 1 : sizes[2]->isChecked() ? 2 : 0;
    if (size != b.size) {
        ++changes;
        rules.expect(b.checked[Primery], "the size of numbers changes only while «Примеры» is ticked");
    }
    if (cboTest->currentIndex() != b.test || cboTest->count() != b.tests) {
        ++changes;
        rules.expect(b.checked[Test], "the test list changes only while «Тест» is ticked");
        rules.expect(cboTest->count() == b.tests || cboTest->count() == b.tests + 1, "a teacher's file adds one entry at most");
    }
    rules.expect(changes <= 1, "one event changes one choice at most");
}

void PrintTable::checkFresh()
{
    const paper::Request cardsOneAndTwo{{paper::CardsSheet{{1, 2}}}, true};
    rules.expect(printWindow()->request() == cardsOneAndTwo, "a new print window asks for cards 1 and 2 with the key");
    rules.expect(cboTest->currentIndex() == 0 && spnCount->value() == 20 && boxes[Clo]->isChecked() && boxes[Wih]->isChecked()
                     && !boxes[Umn]->isChecked() && !boxes[Del]->isChecked() && sizes[0]->isChecked(),
                 "a new print window offers «Вариант 1» and 20 one-digit examples of addition and subtraction");
}

void PrintTable::checkClick(QWidget *target, QPoint position, bool disabled)
{
    const auto &b = before;
    if (target != cmdPdf)
        rules.expect(messages.isEmpty(), "only «Сохранить PDF…» shows a box");
    if (disabled)
        return; // the driver saw that nothing changed
    const int ot = spnOt->value(), to = spnDo->value(), count = spnCount->value();
    if (target == cmdOtMinus)
        rules.expect(ot == b.ot - 1 && to == b.to, "«−» of the first card takes one off it");
    else if (target == cmdOtPlus)
        rules.expect(ot == b.ot + 1 && to == std::max(b.to, ot), "«+» of the first card adds one, the last card follows");
    else if (target == cmdDoMinus)
        rules.expect(to == b.to - 1 && ot == b.ot, "«−» of the last card takes one off it");
    else if (target == cmdDoPlus)
        rules.expect(to == b.to + 1 && ot == b.ot, "«+» of the last card adds one");
    else if (target == cmdCountMinus)
        rules.expect(count == b.count - 1, "«−» of the examples takes one off their number");
    else if (target == cmdCountPlus)
        rules.expect(count == b.count + 1, "«+» of the examples adds one to their number");
    else if (target == cmdClose)
        rules.fail(rules.window() + QStringLiteral(": «Закрыть» left the window open"));

    for (int i = 0; i < boxCount; ++i) {
        if (target != boxes[i])
            continue;
        const QRect area = clickRect(boxes[i]);
        if (area.adjusted(2, 2, -2, -2).contains(position))
            rules.expect(boxes[i]->isChecked() != b.checked[size_t(i)], "a click on a check box's box or text ticks or clears it");
        else if (!area.adjusted(-2, -2, 2, 2).contains(position))
            rules.expect(boxes[i]->isChecked() == b.checked[size_t(i)], "a click beside a check box's text leaves it");
    }
    for (QRadioButton *option : sizes) {
        if (target == option && clickRect(option).adjusted(2, 2, -2, -2).contains(position))
            rules.expect(option->isChecked(), "a click on a size of numbers chooses it");
    }

    if (target == cmdFile) {
        rules.expect(seams->opens == b.opens + 1, "«Другой файл…» asks for a file once");
        if (seams->opened.isEmpty()) {
            rules.expect(cboTest->currentIndex() == b.test && cboTest->count() == b.tests, "a cancelled file changes nothing");
        } else {
            rules.expect(cboTest->currentData().toString() == seams->opened, "the chosen file becomes the test");
            rules.expect(cboTest->count() == b.tests + (cboTest->currentIndex() == b.tests ? 1 : 0),
                         "a new file is added at the end of the list, a listed one is chosen again");
        }
    }
    if (target == cmdPdf) {
        const bool broken = b.checked[Test] && b.testData == scratch().brokenFile;
        if (broken) {
            rules.expect(messages == QStringList{scratch().brokenWarning} && seams->saves == b.saves,
                         "a broken teacher's file gets the tests' warning and nothing is saved");
            return;
        }
        rules.expect(messages.isEmpty() && seams->saves == b.saves + 1, "«Сохранить PDF…» asks for a file once, with no box");
        if (seams->saved.isEmpty())
            return;
        QFile file(seams->saved);
        const bool written = file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
        rules.expect(written, "«Сохранить PDF…» writes a PDF under the chosen name, «.pdf» added when missing");
        figures.pdfsSaved += written;
    }
}

void PrintTable::close(int how)
{
    if (how == 1)
        QTest::mouseClick(cmdClose, Qt::LeftButton, Qt::NoModifier, cmdClose->rect().center());
    else
        window->close();
}

// Where a pupil's finger lands on a button: in the middle of what takes the click.
Press PrintTable::hit(QAbstractButton *button) const
{
    return {.widget = button, .position = clickRect(button).center()};
}

// A sheet chosen and saved: cards with one more at the end, a teacher's file from the file
// dialog, one more example, or the next variant of the list.
Work PrintTable::work(int aim)
{
    Work work;
    QList<Press> &presses = work.presses;
    const Box kind = aim == 0 ? Kartochki : aim == 2 ? Primery : Test;
    if (!boxes[kind]->isChecked())
        presses << hit(boxes[kind]);
    switch (aim) {
    case 0:
        work.plan = QStringLiteral("save cards");
        presses << hit(cmdDoPlus);
        break;
    case 1:
        work.plan = QStringLiteral("save a teacher's file");
        presses << hit(cmdFile);
        break;
    case 2:
        work.plan = QStringLiteral("save examples");
        if (!boxes[Clo]->isChecked() && !boxes[Wih]->isChecked() && !boxes[Umn]->isChecked() && !boxes[Del]->isChecked())
            presses << hit(boxes[Umn]);
        presses << hit(cmdCountPlus);
        break;
    default:
        work.plan = QStringLiteral("save a variant");
        presses << Press{.widget = cboTest, .listIndex = (cboTest->currentIndex() + 1) % kVariants};
        break;
    }
    presses << hit(cmdPdf);
    return work;
}

} // namespace

WindowFacts printWindowFacts()
{
    return {.kind = shell::WindowKind::Print,
            .menuItem = QStringLiteral("mnuPechat"),
            .objectName = QStringLiteral("frmPechat"),
            .messages = {{testmode::testsTitle, scratch().brokenWarning}},
            .leftAlone = {QStringLiteral("cmdPrint")},
            .table = makeTable<PrintTable>};
}

} // namespace monkey
