// CDlgNewNmeaMon: asks for the source and the display template of a new NMEA monitor.
// Nothing is stored in the settings: the next dialog again starts from the defaults.
// Signal K servers that announce themselves on the network join the source list
// while the dialog is open.
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace uinmea {

class CDlgNewNmeaMon : public QDialog {
    Q_OBJECT
public:
    // How long the dialog listens for servers answering its question.
    static constexpr int kDiscoveryMs = 3000;

    explicit CDlgNewNmeaMon(QWidget* parent = nullptr);

    QString TemplateName() const;
    QString PortName() const;
    QComboBox* TemplateCombo() const { return m_templates; }
    QComboBox* PortCombo() const { return m_ports; }

    // The entry to preselect for the default template name, or -1. An entry equal
    // to it wins; otherwise the first entry that begins with it, searching from the
    // second entry to the end and the first entry last.
    static int PreselectTemplate(const QStringList& names, const QString& defaultName);
    // Base names of the "*.htm" files of a folder.
    static QStringList ListTemplates(const QString& folder);

    void accept() override;

private:
    QComboBox* m_templates;
    QComboBox* m_ports;
};

}  // namespace uinmea
