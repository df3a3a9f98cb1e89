#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// A decorative panel: a ground colour inside a bevelled border whose colour runs
// from ecke1 at the top left to ecke2 at the bottom right. Children sit inside the
// border (contentsMargins keep layouts off it).
class PieFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int randBreite = 5;

    PieFrame(QColor ecke1, QColor ecke2, QColor grund, QWidget* parent = nullptr);

    QColor ecke1() const { return m_ecke1; }
    QColor ecke2() const { return m_ecke2; }
    QColor grund() const { return m_grund; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_ecke1;
    QColor m_ecke2;
    QColor m_grund;
};

// A three-colour vertical gradient border with a soft shadow around another
// widget. It is that widget's sibling: parent must be um's parent widget (null
// means exactly that). It follows um's geometry and visibility, stays right below
// it in stacking order and lets every mouse event through.
class PieEffect : public QWidget {
    Q_OBJECT
public:
    static constexpr int randBreite = 3;
    static constexpr int schattenBreite = 3;

    explicit PieEffect(QWidget* um, QWidget* parent = nullptr);

    void setzeFarben(QColor oben, QColor mitte, QColor unten);
    QWidget* um() const { return m_um; }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void folgen();

    QPointer<QWidget> m_um;
    QColor m_oben{255, 250, 205};
    QColor m_mitte{218, 165, 32};
    QColor m_unten{120, 80, 0};
};
