// Until the first spectrum, the spectrum graph says how to start: a new user
// otherwise faces an empty graph and nothing that tells what to press.
#pragma once
#include <QObject>

class TChart2D;

class TStartHint : public QObject {
    Q_OBJECT
public:
    // On the graph until it shows something; lives as long as parent.
    TStartHint(TChart2D& graph, QObject* parent);

    static QString Text();
    // Nothing measured or opened yet: every shown curve of the graph is zero.
    static bool GraphEmpty(const TChart2D& g);
};
