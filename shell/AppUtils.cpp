#include "shell/AppUtils.h"

#include "core/NumberText.h"
#include "framework/DialogSeam.h"
#include "framework/Framework.h"
#include "shell/SiteInfo.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

bool SandboxedBuild = false;
QString LastFolder;

QString VersionString()
{
    const FrameworkApplication* app = FrameworkApplication::Running();
    if (!app)
        throw NilObjectException("There is no application object.");
    QString text = QString::number(app->MajorVersion()) + QLatin1Char('.') +
                   PatternTwoDigits(app->MinorVersion());
    if (app->FixVersion() != 0)
        text += QLatin1Char('.') + QString::number(app->FixVersion());
    return text;
}

namespace {

struct DialogButtons {
    QString action;
    QString alternate; // empty: not shown
};

QAbstractButton* showMessage(QMessageBox::Icon icon, const DialogButtons& buttons,
                             const QString& message, const QString& explanation, QWidget* parent,
                             QAbstractButton** actionButton)
{
    QMessageBox box(parent);
    box.setIcon(icon);
    const bool question = !buttons.alternate.isEmpty();
    *actionButton =
        box.addButton(buttons.action, question ? QMessageBox::YesRole : QMessageBox::AcceptRole);
    if (question)
        box.addButton(buttons.alternate, QMessageBox::NoRole);
    box.setWindowTitle(QString::fromLatin1(SiteInfo::ProductName));
    box.setText(message);
    box.setInformativeText(explanation);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return DialogSeam::RunMessageBox(box);
}

} // namespace

bool AskYesNo(const QString& message, const QString& explanation, QWidget* parent)
{
    QAbstractButton* yes = nullptr;
    QAbstractButton* pressed =
        showMessage(QMessageBox::Question, {QStringLiteral("Yes"), QStringLiteral("No")}, message,
                    explanation, parent, &yes);
    return pressed && pressed == yes;
}

void ShowWarning(const QString& message, const QString& explanation, QWidget* parent)
{
    QAbstractButton* ok = nullptr;
    showMessage(QMessageBox::Warning, {QStringLiteral("OK"), {}}, message, explanation, parent,
                &ok);
}

void ShowInfo(const QString& message, const QString& explanation, QWidget* parent)
{
    QAbstractButton* ok = nullptr;
    showMessage(QMessageBox::Information, {QStringLiteral("OK"), {}}, message, explanation, parent,
                &ok);
}

void OpenProductPage()
{
    // A refused or failing open is no concern of the user's here.
    try {
        QDesktopServices::openUrl(QUrl(QString::fromLatin1(SiteInfo::ProductPage)));
    } catch (...) {
    }
}
