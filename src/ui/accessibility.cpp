// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include "common/colors.h"
#include "ui/circleshape.h"
#include "ui/svgpicture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPicture>
#include <QTextDocument>

namespace gui {
namespace {

// Gives screen readers fuller names and roles for the program's labels, combo boxes, SVG pictures
// and circle lights. installAccessibility registers interfaceFor as an accessibility factory one
// time only. The toolkit calls that factory with each class name of an object from the most
// derived one up. It returns one of four QAccessibleWidget subclasses for the classes it names, or
// null so that the toolkit's own interfaces answer. Labels are named by the text they show or else
// by their purpose, combo boxes join their purpose with the chosen item, and lights add a colour
// word to their name.
bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A label's text as read aloud: rich text as plain text, without access-key marks.
QString spokenText(const QLabel *label)
{
    QString text = label->text();
    // AutoText is treated as rich text by the same Qt::mightBeRichText test the label uses, so the
    // text read aloud matches what is displayed.
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    // With a buddy, "&&" is an ampersand and a single "&" marks an access key; without one, the
    // label shows its ampersands as they are.
    if (!label->buddy())
        return text;
    QString spoken;
    // Each "&" is dropped and the character after it is kept as it is. So "&&" gives "&" and
    // "&Файл" gives "Файл", and a trailing lone "&" is dropped altogether.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size())
            break;
        spoken += text[i];
    }
    return spoken;
}

// The Russian word for one of the program's named colours, or an empty string.
QString colourWord(const QColor &colour)
{
    // Whole QRgb values are compared, alpha included, so only an exact match gets a word. Any
    // other shade gives an empty string.
    switch (colour.rgb()) {
    case common::colors::red:
        return QStringLiteral("красный");
    case common::colors::green:
        return QStringLiteral("зеленый");
    case common::colors::black:
        return QStringLiteral("черный");
    case qRgb(255, 255, 255):
        return QStringLiteral("белый");
    default:
        return {};
    }
}

class LabelInterface : public QAccessibleWidget, public QAccessibleImageInterface
{
public:
    explicit LabelInterface(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QLabel *label() const { return static_cast<QLabel *>(widget()); }

    QAccessible::Role role() const override
    {
        // A pixmap or picture makes the label a graphic and a movie makes it an animation. Only a
        // label with neither is static text.
        if (!label()->pixmap().isNull() || !label()->picture().isNull())
            return QAccessible::Graphic;
        if (label()->movie())
            return QAccessible::Animation;
        return QAccessible::StaticText;
    }

    // Name: an explicit accessible name, else the text shown now, else what the label is for.
    QString text(QAccessible::Text t) const override
    {
        const QString fixedName = label()->accessibleName();
        const QString shown = spokenText(label());
        // The label is named by its purpose only when it has no explicit name and shows nothing
        // but blanks.
        const bool namedByPurpose = fixedName.isEmpty() && isBlank(shown);
        switch (t) {
        case QAccessible::Name:
            if (!fixedName.isEmpty())
                return fixedName;
            // For example, an empty label whose description is "результат" gets "результат" as its
            // name, and its description is then returned empty.
            return namedByPurpose ? label()->accessibleDescription() : shown;
        case QAccessible::Description:
            // Said once, not twice, when the purpose already is the name.
            return namedByPurpose ? QString() : QAccessibleWidget::text(t);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto result = QAccessibleWidget::relations(match);
        // The buddy is added only when the Labelled relation is asked for. A buddy without an
        // accessible interface is skipped.
        if ((match & QAccessible::Labelled) && label()->buddy()) {
            if (QAccessibleInterface *buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
                result.append({buddy, QAccessible::Labelled});
        }
        return result;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The image interface is offered only while the label is a graphic. This keeps text labels
        // from also claiming to be images.
        if (t == QAccessible::ImageInterface && role() == QAccessible::Graphic)
            return static_cast<QAccessibleImageInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString imageDescription() const override { return QAccessibleWidget::text(QAccessible::Description); }
    QSize imageSize() const override
    {
        // A pixmap reports its device-independent size, so a high-density pixmap reports the size
        // it takes on screen. Otherwise the label's own size is used.
        if (!label()->pixmap().isNull())
            return label()->pixmap().deviceIndependentSize().toSize();
        return label()->size();
    }
    QPoint imagePosition() const override { return rect().topLeft(); }
};

class ComboBoxInterface : public QAccessibleWidget
{
public:
    explicit ComboBoxInterface(QComboBox *comboBox)
        : QAccessibleWidget(comboBox, QAccessible::ComboBox)
    {
    }

    QComboBox *comboBox() const { return static_cast<QComboBox *>(widget()); }

    QString chosenText() const
    {
        // An editable list reports what is typed in its line edit, which need not be one of the
        // items.
        return comboBox()->isEditable() ? comboBox()->lineEdit()->text() : comboBox()->currentText();
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString purpose = comboBox()->accessibleName();
            const QString chosen = chosenText().trimmed();
            if (purpose.isEmpty())
                return chosen;
            // For example, the purpose "минуты" with "5" chosen reads "минуты: 5". A blank choice
            // leaves only the purpose.
            return chosen.isEmpty() ? purpose : purpose + QStringLiteral(": ") + chosen;
        }
        case QAccessible::Value:
            return chosenText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // Child 0 is the list of items, child 1 the line edit of an editable list.
    int childCount() const override { return comboBox()->lineEdit() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(comboBox()->view());
        if (index == 1 && comboBox()->lineEdit())
            return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // Children are matched by the object they wrap. Anything else gives -1.
        if (child->object() == comboBox()->view())
            return 0;
        if (comboBox()->lineEdit() && child->object() == comboBox()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        QLineEdit *edit = comboBox()->lineEdit();
        // The line edit's rectangle is moved to screen coordinates before the test, since x and y
        // are screen coordinates. Any other point, including the item list, gives null.
        if (edit && edit->rect().translated(edit->mapToGlobal(QPoint(0, 0))).contains(x, y))
            return child(1);
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        // An editable list is the focus proxy of its line edit, which never gets the focus itself.
        return comboBox()->lineEdit() ? child(1) : nullptr;
    }

    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
    }

    void doAction(const QString &actionName) override
    {
        // Both actions toggle the popup. Any other action name does nothing.
        if (actionName != QAccessibleActionInterface::showMenuAction()
            && actionName != QAccessibleActionInterface::pressAction())
            return;
        if (comboBox()->view()->isVisible())
            comboBox()->hidePopup();
        else
            comboBox()->showPopup();
    }

    // No key bindings are reported for either action.
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

class PictureInterface : public QAccessibleWidget, public QAccessibleImageInterface
{
public:
    explicit PictureInterface(QWidget *picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    {
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString imageDescription() const override { return QAccessibleWidget::text(QAccessible::Description); }
    // The image's size is the widget's current size.
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }
};

// A light: its name says which light, its colour whether and how it is lit.
class CircleInterface : public PictureInterface
{
public:
    explicit CircleInterface(CircleShape *circle)
        : PictureInterface(circle)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // An empty word means the fill colour is none of the named ones. The name is then left as
        // it is and the value is empty.
        const QString colour = colourWord(static_cast<CircleShape *>(widget())->fillColor());
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            // For example, a light whose name is "левый" and that is filled red reads "левый:
            // красный".
            if (colour.isEmpty() || name.isEmpty())
                return name;
            return name + QStringLiteral(": ") + colour;
        }
        case QAccessible::Value:
            return colour;
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// Asked for each class of an object from the most derived one up; the toolkit's own interfaces
// answer for every class not named here.
QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    // Null objects and non-widgets are left to the toolkit.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("QLabel"))
        return new LabelInterface(static_cast<QLabel *>(object));
    if (className == QLatin1String("QComboBox"))
        return new ComboBoxInterface(static_cast<QComboBox *>(object));
    // The class name comes from the class's meta-object, so the comparison follows the class if it
    // is renamed.
    if (className == QLatin1String(SvgPicture::staticMetaObject.className()))
        return new PictureInterface(static_cast<QWidget *>(object));
    if (className == QLatin1String(CircleShape::staticMetaObject.className()))
        return new CircleInterface(static_cast<CircleShape *>(object));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // The flag makes a second call return without registering the factory again.
    static bool done = false;
    if (done)
        return;
    done = true;
    QAccessible::installFactory(&interfaceFor);
}

} // namespace gui
