#pragma once
// Small controls of our own that the windows are built from.

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QStringList>

// A flat button over a picture: invisible but for a frame while the mouse is over it,
// and an optional white caption.
class Setzknopf : public QAbstractButton {
    Q_OBJECT
public:
    explicit Setzknopf(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A button that shows only its picture, scaled to fit (the OK tick, the cancel cross).
class Bildknopf : public QAbstractButton {
    Q_OBJECT
public:
    Bildknopf(const QString& bild, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_bild;
};

// A picture filling its control, drawn from its @2x file on dense screens; a click is
// reported when it is clickable.
class Bild : public QLabel {
    Q_OBJECT
public:
    Bild(const QString& bild, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    // Drawn as it is, also while its window is disabled: a disabled table still looks like a table.
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_pfad;
    QPixmap m_passend; // the picture at the device pixels it was last painted for
};

// A read-only column of text lines drawn at a fixed pitch, so all of them always show.
class TextSpalte : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QStringList zeilen READ zeilen)
public:
    explicit TextSpalte(QWidget* parent = nullptr);
    void setzeZeilen(const QStringList& zeilen);
    QStringList zeilen() const { return m_zeilen; }
    void setzeZeilenhoehe(int px) { m_hoehe = px; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_zeilen;
    int m_hoehe = 19;
};
