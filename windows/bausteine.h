#pragma once
// Small controls of our own that the windows are built from.

#include <QAbstractButton>
#include <QFont>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <future>

class QFontMetricsF;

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

// A button that shows only its picture, scaled to fit (the OK tick, the cancel cross), from
// its @2x file on dense screens. Tab reaches it; Enter and Space press it.
class Bildknopf : public QAbstractButton {
    Q_OBJECT
public:
    Bildknopf(const QString& bild, QWidget* parent = nullptr);
    // The picture as last drawn, at the device pixels it was loaded for.
    QPixmap bild() const { return m_bild; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_pfad;
    QPixmap m_bild;
    qreal m_ratio = 0;
};

// A picture filling its control, drawn from its @2x file on dense screens; a click is
// reported when it is clickable.
class Bild : public QLabel {
    Q_OBJECT
public:
    Bild(const QString& bild, QWidget* parent = nullptr);

    // Makes the picture a button: assistive tools see one, and `taste` clicks it while its
    // window is active.
    void alsKnopf(const QKeySequence& taste);
    bool istKnopf() const { return m_knopf; }
    QKeySequence taste() const { return m_taste; }
    // A click as by the mouse, also for the key and for assistive tools.
    void klicken();

signals:
    void clicked();

protected:
    // Drawn as it is, also while its window is disabled: a disabled table still looks like a table.
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Takes over the picture decoded beside the window's making, once it is needed.
    void holeVorab();

    QString m_pfad;
    std::shared_future<QImage> m_vorab;
    QPixmap m_passend; // the picture at the device pixels it was last painted for
    bool m_knopf = false;
    QKeySequence m_taste;
};

// A read-only column of text lines drawn at a fixed pitch, so all of them always show.
// A change of its lines is told to assistive tools as a change of its text.
class TextSpalte : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QStringList zeilen READ zeilen)
public:
    explicit TextSpalte(QWidget* parent = nullptr);
    void setzeZeilen(const QStringList& zeilen);
    QStringList zeilen() const { return m_zeilen; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_zeilen;
    static constexpr int Zeilenhoehe = 19;
};

// Rows of a list at a fixed pitch, whatever the font would ask for. A line is never cut: one
// wider than the list is drawn narrower.
class Listenzeile : public QStyledItemDelegate {
public:
    // Room left and right of a line.
    static constexpr int Rand = 3;

    Listenzeile(int hoehe, QObject* parent);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_hoehe;
};

// The largest pixel size of schrift, from its own down to kleinste, at which ueberfuellt stays
// within 1: how far the widest text overfills its room (above 1 when it does). Measured at
// the largest size and scaled, then checked: every size tried costs a font engine at start.
QFont passendeSchrift(QFont schrift, int kleinste, const std::function<double(const QFontMetricsF&)>& ueberfuellt);

class QAbstractScrollArea;
// Lets the keyboard scroll a text area or list that holds it: Up and Down by a line, Page Up
// and Page Down by a page, Home and End to either end. Nothing else changes: no line becomes
// current or selected, and lines added later do not move it.
void blaetternPerTaste(QAbstractScrollArea* flaeche);
