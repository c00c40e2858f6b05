#pragma once
// The morph screen: a canvas that keeps one picture, PPP, and paints only
// that; and the painting of the morph graph (the columns the generator
// works out) over the "morphpic" background into it.

#include <QImage>
#include <QWidget>

class GeneratParClass;

class MorphScreenClass : public QWidget {
public:
    explicit MorphScreenClass(QWidget* parent = nullptr);

    // Places the canvas and gives it a new blank picture of width x height.
    void setBounds(int left, int top, int width, int height);
    QImage PPP;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The generator's graph buffer, made by InitializeMe and composed anew for
// every step drawn.
class MorphGraph {
public:
    // The place and size of the graph (the generator keeps them and its
    // colour table) and a new buffer.
    void InitializeMe(GeneratParClass& gen, int left, int top, int width, int height);
    // The graph of a step into target: false, and target untouched, when
    // the step is not there or fewer than two columns are left to draw.
    bool SetGraph(GeneratParClass& gen, QImage& target, int step);
    const QImage& buffer() const { return mh_PPP_image; }

private:
    void PaintGraph(const GeneratParClass& gen, QImage& target);
    QImage mh_PPP_image;
};
