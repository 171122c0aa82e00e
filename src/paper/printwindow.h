// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "paper/worksheet.h"

#include <QWidget>

#include <functional>
#include <memory>

class QSpinBox;

namespace Ui {
class PrintWindow;
}

namespace paper {

// «Печать заданий»: the teacher chooses cards, a test and trainer examples, with or without the
// key, and prints them or saves them as a PDF file.
class PrintWindow : public QWidget
{
    Q_OBJECT

public:
    // testFolders: the folders of teachers' test files searched before the usual ones.
    explicit PrintWindow(const QStringList &testFolders = {}, QWidget *parent = nullptr);
    ~PrintWindow() override;

    // What the controls ask for, as the command line would write it.
    Request request() const;

    // Where trainer examples draw from; the clock-seeded generator unless set.
    void setUniformSource(const trainer::UniformSource &uniform) { m_uniform = uniform; }
    // Asks for a test file to open, and for the PDF file to save; file dialogs unless set.
    // An empty answer means the teacher cancelled.
    using AskPath = std::function<QString(QWidget *parent)>;
    void setOpenFileDialog(const AskPath &ask) { m_askOpen = ask; }
    void setSaveFileDialog(const AskPath &ask) { m_askSave = ask; }

    // Adds a teacher's test file to the test list and chooses it.
    void chooseTestFile(const QString &path);

private:
    void print();
    void savePdf();
    // The document of the current choice, or nothing after the warning about a broken file.
    std::optional<Document> makeDocument();
    // Which controls respond: a kind's settings only while it is chosen, printing only when
    // something printable is chosen.
    void applyState();

    std::unique_ptr<Ui::PrintWindow> m_form;
    trainer::UniformSource m_uniform;
    AskPath m_askOpen;
    AskPath m_askSave;
};

} // namespace paper
