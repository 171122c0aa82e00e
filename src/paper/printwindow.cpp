// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paper/printwindow.h"

#include "paper/sheetpainter.h"

#include "cards/taskcard.h"
#include "testmode/testbank.h"
#include "testmode/testcatalogue.h"
#include "ui/messages.h"
#include "ui/window.h"
#include "ui_printwindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QStandardPaths>

namespace paper {
namespace {

// The title of the print dialog and of this window's messages.
const QString kTitle = QStringLiteral("Печать заданий");

QString askOpenFile(QWidget *parent)
{
    // QFileDialog returns an empty string when the dialog is cancelled, and the caller skips that
    // case.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Файл теста"),
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                        QStringLiteral("Тесты (*.gift *.txt)"));
}

QString askSaveFile(QWidget *parent)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить PDF"),
                                        QDir(folder).filePath(QStringLiteral("Задания.pdf")),
                                        QStringLiteral("Документ PDF (*.pdf)"));
}

// A spin box stepped by its two large buttons only: no keyboard, no wheel.
void makeStepper(QSpinBox *box, QAbstractButton *minus, QAbstractButton *plus)
{
    // Read-only and without focus, the box can change only through stepBy from its two buttons.
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QObject::connect(minus, &QAbstractButton::clicked, box, [box] { box->stepBy(-1); });
    QObject::connect(plus, &QAbstractButton::clicked, box, [box] { box->stepBy(1); });
    // Disables minus at the minimum and plus at the maximum. It runs on each value change, and
    // once right away so the buttons match the starting value.
    const auto limits = [box, minus, plus] {
        minus->setEnabled(box->value() > box->minimum());
        plus->setEnabled(box->value() < box->maximum());
    };
    // The box is the connection's context, so the lambda goes away with the box.
    QObject::connect(box, &QSpinBox::valueChanged, box, limits);
    limits();
}

} // namespace

PrintWindow::PrintWindow(const QStringList &testFolders, QWidget *parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui::PrintWindow>())
    , m_uniform(trainer::clockSeededSource())
    , m_askOpen(askOpenFile)
    , m_askSave(askSaveFile)
{
    Ui::PrintWindow &f = *m_form;
    f.setupUi(this);
    gui::setupTopLevel(this, {.minimizeButton = true});

    f.spnOt->setMaximum(cards::lastCard);
    f.spnDo->setMaximum(cards::lastCard);
    f.spnCount->setMaximum(maxExamples);
    makeStepper(f.spnOt, f.cmdOtMinus, f.cmdOtPlus);
    makeStepper(f.spnDo, f.cmdDoMinus, f.cmdDoPlus);
    makeStepper(f.spnCount, f.cmdCountMinus, f.cmdCountPlus);
    // The range runs upwards: the last card follows the first.
    connect(f.spnOt, &QSpinBox::valueChanged, this, [this](int first) {
        m_form->spnDo->setMinimum(first);
        // When last already equals the new minimum, its value does not change and no valueChanged
        // fires, so the stepper's own check never runs. The minus button is disabled here instead.
        m_form->cmdDoMinus->setEnabled(m_form->spnDo->value() > first);
    });

    // Built-in variants carry their number as item data, and teachers' files carry their path;
    // request() tells them apart by that type.
    for (int variant = 1; variant <= testmode::variantCount; ++variant)
        f.cboTest->addItem(QStringLiteral("Вариант %1").arg(variant), variant);
    testmode::TestCatalogue catalogue(testFolders);
    for (const testmode::TestFileEntry &entry : catalogue.scan())
        f.cboTest->addItem(entry.menuText, entry.path);

    // Ticking or unticking any kind or operation re-evaluates which frames and buttons respond.
    for (QCheckBox *box : {f.chkKartochki, f.chkTest, f.chkPrimery, f.chkClo, f.chkWih, f.chkUmn, f.chkDel})
        connect(box, &QCheckBox::toggled, this, &PrintWindow::applyState);
    connect(f.cmdFile, &QPushButton::clicked, this, [this] {
        const QString path = m_askOpen(this);
        if (!path.isEmpty())
            chooseTestFile(path);
    });
    connect(f.cmdPrint, &QPushButton::clicked, this, &PrintWindow::print);
    connect(f.cmdPdf, &QPushButton::clicked, this, &PrintWindow::savePdf);
    connect(f.cmdClose, &QPushButton::clicked, this, &QWidget::close);
    applyState();
}

PrintWindow::~PrintWindow() = default;

void PrintWindow::applyState()
{
    Ui::PrintWindow &f = *m_form;
    f.fraKartochki->setEnabled(f.chkKartochki->isChecked());
    f.fraTest->setEnabled(f.chkTest->isChecked());
    f.fraPrimery->setEnabled(f.chkPrimery->isChecked());
    // operations matters only for the examples. With the examples ticked and no operation ticked,
    // nothing can be printed, even if cards are ticked too.
    const bool operations = f.chkClo->isChecked() || f.chkWih->isChecked() || f.chkUmn->isChecked() || f.chkDel->isChecked();
    const bool chosen = f.chkKartochki->isChecked() || f.chkTest->isChecked() || f.chkPrimery->isChecked();
    const bool printable = chosen && (!f.chkPrimery->isChecked() || operations);
    f.cmdPrint->setEnabled(printable);
    f.cmdPdf->setEnabled(printable);
}

void PrintWindow::chooseTestFile(const QString &path)
{
    // The absolute path is the item's key, so choosing the same path again selects the existing
    // entry instead of adding another.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    int index = m_form->cboTest->findData(absolute);
    if (index < 0) {
        // A new file is listed by its name without folder or last extension, e.g. "Дроби.gift"
        // appears as "Дроби".
        m_form->cboTest->addItem(QFileInfo(absolute).completeBaseName(), absolute);
        index = m_form->cboTest->count() - 1;
    }
    m_form->cboTest->setCurrentIndex(index);
}

Request PrintWindow::request() const
{
    const Ui::PrintWindow &f = *m_form;
    Request request;
    if (f.chkKartochki->isChecked()) {
        CardsSheet cards;
        // The range is inclusive: 3 to 5 asks for cards 3, 4 and 5. The last card's minimum keeps
        // it from falling below the first.
        for (int number = f.spnOt->value(); number <= f.spnDo->value(); ++number)
            cards.cards << number;
        request.sheets << cards;
    }
    if (f.chkTest->isChecked()) {
        const QVariant chosen = f.cboTest->currentData();
        // An int is a built-in variant, sent with no path; anything else is a file path, sent with
        // variant 0.
        request.sheets << (chosen.typeId() == QMetaType::Int ? TestSheet{chosen.toInt(), {}} : TestSheet{0, chosen.toString()});
    }
    if (f.chkPrimery->isChecked()) {
        TrainerSheet examples;
        examples.operations = {f.chkClo->isChecked(), f.chkWih->isChecked(), f.chkUmn->isChecked(), f.chkDel->isChecked()};
        // Three digits if that option is chosen, otherwise two if that one is, otherwise one
        // digit.
        examples.size = f.optH3->isChecked()   ? trainer::NumberSize::ThreeDigit
                        : f.optH2->isChecked() ? trainer::NumberSize::TwoDigit
                                               : trainer::NumberSize::OneDigit;
        examples.count = f.spnCount->value();
        request.sheets << examples;
    }
    request.answers = f.chkOtvety->isChecked();
    return request;
}

std::optional<Document> PrintWindow::makeDocument()
{
    auto built = buildDocument(request(), m_uniform);
    // buildDocument returns either a document or an error naming the broken test file and its
    // errors.
    if (const auto *bad = std::get_if<SheetError>(&built)) {
        // The same warning as the tests menu gives for the file.
        gui::showMessage(this, testmode::testsTitle, testmode::brokenTestFileText(bad->path, bad->errors));
        return std::nullopt;
    }
    return std::get<Document>(std::move(built));
}

void PrintWindow::print()
{
    const std::optional<Document> document = makeDocument();
    if (!document)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document->title);
    printer.setCreator(creatorName);
    preparePage(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(kTitle);
    // Cancelling the dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A result of 0 from paintDocument is reported as the printer being unavailable.
    if (paintDocument(*document, printer) == 0)
        gui::showMessage(this, kTitle, QStringLiteral("Не удалось напечатать: принтер недоступен."));
}

void PrintWindow::savePdf()
{
    const std::optional<Document> document = makeDocument();
    if (!document)
        return;
    QString path = m_askSave(this);
    if (path.isEmpty())
        return;
    // A name without the extension gets ".pdf" added, while "Задания.PDF" is kept as typed.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // writePdf returns an error text on failure and nothing on success.
    if (const std::optional<QString> failed = writePdf(*document, path)) {
        gui::showMessage(this, kTitle,
                         QStringLiteral("Не удалось сохранить «%1»: %2.").arg(QDir::toNativeSeparators(path), *failed));
    }
}

} // namespace paper
