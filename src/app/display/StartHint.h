// Until the first spectrum, the spectrum graph says how to start: a new user
// otherwise faces an empty graph and nothing that tells what to press.
#pragma once
#include <QObject>

class TChart2D;
class TIHM;

class TStartHint : public QObject {
    Q_OBJECT
public:
    explicit TStartHint(TIHM& w);

    static QString Text();
    // Nothing measured or opened yet: every shown curve of the graph is zero.
    static bool GraphEmpty(const TChart2D& g);
};
